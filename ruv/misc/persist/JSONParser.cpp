#include "ruv/misc/persist/JSONParser.h"

#include "ruv/misc/core/iMemHolder.h"
#include "ruv/misc/files/FileFunctions.h"
#include "ruv/misc/persist/detail/JSONTreeAssembler.h"
#include "ruv/platform/base/PrivateLocale.h"
#include "ruv/platform/base/TextEncoding.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

namespace JSON {

namespace {

constexpr std::size_t kCodeDigits = 4;
constexpr std::string_view kCodeEscape = "\\u";

constexpr unsigned kFirstHighSurrogate = 0xD800;
constexpr unsigned kFirstLowSurrogate = 0xDC00;
constexpr unsigned kSurrogatesOfAKind = 0x400;
constexpr unsigned kFirstPairedCode = 0x10000;

/// What "" stands for while it waits for a value, since an empty text means that nothing waits.
constexpr std::string_view kEmptyStandIn = "null";

bool isSurrogate(unsigned code, unsigned firstOfKind)
{
    return code >= firstOfKind && code < firstOfKind + kSurrogatesOfAKind;
}

/// The code of a "\u" escape that `text` follows. 0 when it has no digits.
unsigned leadingCode(std::string_view text)
{
    std::string_view const digits = text.substr(0, kCodeDigits);
    unsigned code = 0;
    if (std::from_chars(digits.begin(), digits.end(), code, 16).ptr == digits.end())
        return code;
    return std::sscanf(std::string(digits).c_str(), "%04x", &code) == 1 ? code : 0;
}

char unescaped(char letter)
{
    switch (letter) {
    case 'b':
        return '\b';
    case 'f':
        return '\f';
    case 'n':
        return '\n';
    case 'r':
        return '\r';
    case 't':
        return '\t';
    default:
        return letter;
    }
}

bool interruptsString(char c)
{
    return c == '"' || c == '\\' || c == '\0';
}

bool continuesNumber(char previous, char c)
{
    return Parser::isNumericChar(c) || (c == '+' && (previous == 'e' || previous == 'E'));
}

double strtodOf(std::string_view text)
{
    return strtod_l(std::string(text).c_str(), nullptr, Qv::privateLocale());
}

/// Up to this many digits, a number without its point is exact in a `double`.
constexpr std::size_t kMostExactDigits = 15;

/// The powers of ten that are exact in a `double`: up to 10^22.
constexpr auto kExactPowersOfTen = [] {
    std::array<double, 23> powers{};
    double power = 1;
    for (double& each : powers) {
        each = power;
        power *= 10;
    }
    return powers;
}();

/// The value of a plain decimal of a few digits, such as "-12" or "48.125", with a digit before any point; nothing
/// for anything else. Its digits and the power of ten are both exact, so one division rounds as a full conversion
/// would.
std::optional<double> shortDecimal(std::string_view text)
{
    bool const negative = text.starts_with('-');
    text.remove_prefix(negative);
    std::size_t const point = text.find('.');
    std::size_t const fraction = point == text.npos ? 0 : text.size() - point - 1;
    std::size_t const digits = text.size() - (point != text.npos);
    if (point == 0 || digits == 0 || digits > kMostExactDigits)
        return std::nullopt;
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char const c = text[i];
        if (i == point)
            continue;
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    double const magnitude = static_cast<double>(value) / kExactPowersOfTen[fraction];
    return negative ? -magnitude : magnitude;
}

/// As `strtod` would read it: 0 when it starts with no number, infinite when it is too large.
double decimalValue(std::string_view text)
{
    if (auto const decimal = shortDecimal(text))
        return *decimal;
    double value = 0;
    bool const outOfRange = std::from_chars(text.begin(), text.end(), value).ec == std::errc::result_out_of_range;
    return outOfRange ? strtodOf(text) : value;
}

/// One pass over a text. Each `read` function starts at its token's first character, and gives false for a fault.
class Reader {
public:
    explicit Reader(std::string_view text) : rest_(text) {}

    /// Up to the end or the first fault.
    [[nodiscard]] bool readAll()
    {
        while (!rest_.empty()) {
            if (!readToken())
                return false;
        }
        return isBalanced();
    }

    Qv::Ptr<Element> takeResult()
    {
        if (!isBalanced())
            return nullptr;
        addPendingAsValue();
        return tree_.takeResult();
    }

private:
    bool isBalanced() const { return tree_.depth() == 0 && !closedTooMany_; }

    bool readToken()
    {
        switch (rest_.front()) {
        case ' ':
        case '\t':
        case '\n':
        case '\r':
            skipWhiteSpace();
            return true;
        case '"':
            readString();
            return true;
        case 't':
            return readBool("true", true);
        case 'f':
            return readBool("false", false);
        case 'n':
            return readNull();
        default:
            return Parser::isNumericChar(rest_.front()) ? readNumber() : readPunctuation();
        }
    }

    /// Indentation can be most of a text, so the spaces that follow go four at a time.
    void skipWhiteSpace()
    {
        rest_.remove_prefix(1);
        while (skip("    ")) {
        }
    }

    bool readPunctuation()
    {
        switch (take(1).front()) {
        case ':':
            return !pending_.empty();
        case ',':
            addPendingAsValue();
            return true;
        case '{':
        case '[':
            tree_.open(takePending());
            return true;
        case '}':
        case ']':
            return closeElement();
        default:
            return false;
        }
    }

    bool closeElement()
    {
        closedTooMany_ = tree_.depth() == 0;
        if (closedTooMany_)
            return false;
        addPendingAsValue();
        tree_.close();
        return true;
    }

    bool readBool(std::string_view word, bool value)
    {
        if (!skip(word))
            return false;
        tree_.addBool(takePending(), value);
        return true;
    }

    bool readNull()
    {
        if ((pending_.empty() && tree_.depth() == 0) || !skip("null"))
            return false;
        tree_.addString(takePending(), {});
        return true;
    }

    bool readNumber()
    {
        std::size_t length = 1;
        while (length < rest_.size() && continuesNumber(rest_[length - 1], rest_[length]))
            ++length;
        double const value =
            endsInNonDecimalNumber(length) ? strtodOf(nextWord()) : decimalValue(rest_.substr(0, length));
        rest_.remove_prefix(length);
        tree_.addNumber(takePending(), value);
        return true;
    }

    /// "0x1F", "-inf" and "-nan" are faults from their first letter on. Outside all brackets the number counts even so.
    bool endsInNonDecimalNumber(std::size_t decimalLength) const
    {
        return tree_.depth() == 0 && rest_.substr(decimalLength, 1).find_first_of("xXiInN") != std::string_view::npos;
    }

    std::string_view nextWord() const { return rest_.substr(0, rest_.find_first_of(" \t\n\r,\"")); }

    /// A string that the end of the text cuts short is dropped, and is no fault in itself.
    void readString()
    {
        rest_.remove_prefix(1);
        bool const isValue = !pending_.empty();
        std::string_view text = takePlainRun();
        if (!rest_.starts_with('"'))
            text = decodeRestOfString(text, isValue ? decodedValue_ : decodedPending_);
        if (!skip("\""))
            return;
        if (isValue)
            tree_.addString(takePending(), text);
        else
            pending_ = text.empty() ? kEmptyStandIn : text;
    }

    std::string_view takePlainRun()
    {
        auto const end = std::find_if(rest_.begin(), rest_.end(), [](char c) { return interruptsString(c); });
        return take(static_cast<std::size_t>(end - rest_.begin()));
    }

    /// Stops at the closing quotation mark.
    std::string_view decodeRestOfString(std::string_view start, std::string& decoded)
    {
        decoded = start;
        while (!rest_.empty() && rest_.front() != '"') {
            if (skip(kCodeEscape))
                appendCharacter(decoded, takeCode());
            else if (skip("\\") && !rest_.empty() && rest_.front() != '\0')
                decoded += unescaped(take(1).front());
            else
                take(1);  // A NUL, if anything.
            decoded += takePlainRun();
        }
        return decoded;
    }

    /// Takes a second escape along when the two are a surrogate pair.
    unsigned takeCode()
    {
        unsigned const code = leadingCode(take(kCodeDigits));
        if (!isSurrogate(code, kFirstHighSurrogate) || !rest_.starts_with(kCodeEscape))
            return code;
        unsigned const low = leadingCode(rest_.substr(kCodeEscape.size()));
        if (!isSurrogate(low, kFirstLowSurrogate))
            return code;
        take(kCodeEscape.size() + kCodeDigits);
        return kFirstPairedCode + (code - kFirstHighSurrogate) * kSurrogatesOfAKind + (low - kFirstLowSurrogate);
    }

    static void appendCharacter(std::string& text, unsigned code)
    {
        auto const character = static_cast<wchar_t>(code);
        if (character != L'\0')
            text += toUTF8(std::wstring_view(&character, 1)).view();
    }

    void addPendingAsValue()
    {
        if (!pending_.empty())
            tree_.addString({}, takePending());
    }

    std::string_view takePending() { return std::exchange(pending_, {}); }

    /// Fewer at the end of the text.
    std::string_view take(std::size_t count)
    {
        std::string_view const taken = rest_.substr(0, count);
        rest_.remove_prefix(taken.size());
        return taken;
    }

    bool skip(std::string_view word)
    {
        bool const found = rest_.starts_with(word);
        if (found)
            rest_.remove_prefix(word.size());
        return found;
    }

    std::string_view rest_;
    std::string_view pending_;    // The last string: the name of the next value or, if none follows, a value itself.
    std::string decodedPending_;  // Only strings with escapes are copied here. Others are read where they lie.
    std::string decodedValue_;
    detail::TreeAssembler tree_;
    bool closedTooMany_ = false;
};

}  // namespace

Parser::Parser(char const* text, unsigned length)
{
    Reader reader(std::string_view(text, text ? length : 0));
    failed_ = !reader.readAll();
    result_ = reader.takeResult();
}

Qv::Ptr<Element> parse(WispenString<char> const& text)
{
    return Parser(text.data(), text.size()).result();
}

Qv::Ptr<Element> parse(WispenString<wchar_t> const& text)
{
    return parse(toUTF8(text));
}

Qv::Ptr<Element> parse(Qv::Ptr<iMemHolder> const& bytes)
{
    if (!bytes)
        return nullptr;
    return Parser(reinterpret_cast<char const*>(bytes->getBuffer()), bytes->getUsed()).result();
}

Qv::Ptr<Element> parseFile(WispenString<wchar_t> const& path)
{
    return parse(loadFile(path));
}

}  // namespace JSON
