#include "ruv/misc/core/detail/AssocListFormat.h"

#include <string_view>

namespace AssocListFormat {

namespace {

constexpr std::string_view kEscapable = "\"\\*/";
constexpr std::string_view kSeparators = " \t\r\v\f";

bool isOneOf(std::string_view characters, int character)
{
    return character != EOF && characters.find(static_cast<char>(character)) != std::string_view::npos;
}

struct Symbol {
    int character;  // Or EOF.
    bool escaped;
};

int peek(std::FILE* file)
{
    return std::ungetc(std::getc(file), file);
}

/// From the '*' that opens it.
void skipBlockComment(std::FILE* file)
{
    std::getc(file);
    int previous = 0;
    for (int c = std::getc(file); c != EOF && !(previous == '*' && c == '/'); c = std::getc(file))
        previous = c;
}

/// Returns what ended the line: a line feed or EOF.
int skipLine(std::FILE* file)
{
    int c = std::getc(file);
    while (c != '\n' && c != EOF)
        c = std::getc(file);
    return c;
}

/// The next character outside comments, with its escape resolved. Even an escaped '/' can open a block comment.
Symbol readSymbol(std::FILE* file)
{
    for (;;) {
        int character = std::getc(file);
        bool const escaped = character == '\\' && isOneOf(kEscapable, peek(file));
        if (escaped)
            character = std::getc(file);

        if (character == '/' && peek(file) == '*')
            skipBlockComment(file);
        else if (character == '/' && !escaped && peek(file) == '/')
            return {skipLine(file), false};
        else
            return {character, escaped};
    }
}

/// Deals a line's characters to its key and its value, and drops those of further words.
class PairBuilder {
public:
    void take(Symbol symbol)
    {
        bool const isSeparator = !quoted_ && isOneOf(kSeparators, symbol.character);
        if (symbol.character == '"' && !symbol.escaped)
            quoted_ = !quoted_;
        else if (!isSeparator)
            append(static_cast<char>(symbol.character));
        else if (!afterSeparator_)
            word_ = word_ == eWord::key ? eWord::value : eWord::surplus;
        afterSeparator_ = isSeparator;
    }

    Pair const& pair() const { return pair_; }

private:
    enum class eWord { key, value, surplus };

    void append(char character)
    {
        if (word_ == eWord::key)
            pair_.key += character;
        else if (word_ == eWord::value)
            pair_.value += character;
    }

    Pair pair_;
    eWord word_ = eWord::key;
    bool quoted_ = false;
    bool afterSeparator_ = false;
};

/// Only what would be misread is escaped, so that a path like C:\media stays as it is.
bool needsEscape(char character, Symbol previous, char next)
{
    switch (character) {
    case '"':
        return true;
    case '\\':
        return next == '\0' || isOneOf(kEscapable, next);  // The last character is followed by the closing quote.
    case '*':
        return previous.character == '/';
    case '/':
        return previous.character == '/' && !previous.escaped;
    default:
        return false;
    }
}

WispenString<char> inQuotes(char const* word)
{
    WispenString<char> written = "\"";
    for (Symbol previous{'"', false}; *word; ++word) {
        bool const escaped = needsEscape(*word, previous, word[1]);
        if (escaped)
            written += '\\';
        written += *word;
        previous = {*word, escaped};
    }
    return written += '"';
}

}  // namespace

std::optional<Pair> readLine(std::FILE* file)
{
    PairBuilder builder;
    for (Symbol symbol = readSymbol(file); symbol.character != EOF; symbol = readSymbol(file)) {
        if (symbol.character == '\n')
            return builder.pair();
        builder.take(symbol);
    }
    return std::nullopt;
}

WispenString<char> lineFor(Pair const& pair)
{
    return inQuotes(pair.key.c_str()) + ' ' + inQuotes(pair.value.c_str()) + '\n';
}

}  // namespace AssocListFormat
