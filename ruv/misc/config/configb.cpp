#include "ruv/misc/config/configb.h"

#include "ruv/misc/config/data_field.h"
#include "ruv/misc/config/detail/StoredText.h"
#include "ruv/misc/core/BoolText.h"
#include "ruv/misc/core/StringSplit.h"
#include "ruv/misc/files/TextFile.h"
#include "ruv/misc/persist/Cookie.h"
#include "ruv/misc/persist/IdStamp.h"
#include "ruv/misc/persist/PStream.h"
#include "ruv/platform/base/NumberText.h"
#include "ruv/platform/base/TextCase.h"
#include "ruv/platform/base/TextEncoding.h"
#include "ruv/platform/base/WhiteSpace.h"
#include "ruv/platform/os/FileReplacement.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>
#include <string>

#include <strings.h>

namespace {

using Text = WispenString<char>;
using Qv::detail::leadingDouble;
using Qv::detail::leadingInt;

namespace Tag {
constexpr char kInt[] = "int";
constexpr char kLong[] = "long";
constexpr char kDouble[] = "double";
constexpr char kBool[] = "bool";
constexpr char kCookie[] = "cookie";
constexpr char kIdStamp[] = "IdStamp";
constexpr char kTextData[] = "textdata";
constexpr char kString[] = "String";
}  // namespace Tag

constexpr char kFirstLine[] = "{";
constexpr char kEntryIndent[] = "  ";
constexpr char kTagSeparator = ':';

constexpr int kUnchanged = 0;
constexpr int kChanged = 1;

constexpr int kNoRecord = 0;
constexpr int kRecordRead = 1;

constexpr int kNoTokens = 0;
constexpr int kTokensFound = 1;

constexpr int kOrdinaryLine = 0;
constexpr int kEndLine = 1;

bool beginsIgnoringCase(Text const& text, std::string_view start)
{
    return Qv::equalsIgnoringCase(text.view().substr(0, start.size()), start);
}

int skipWhiteSpace(char const* line, int index)
{
    while (Qv::isWhiteSpace(line[index]))
        ++index;
    return index;
}

int skipWord(char const* line, int index)
{
    while (line[index] != '\0' && !Qv::isWhiteSpace(line[index]))
        ++index;
    return index;
}

std::string_view between(char const* line, int start, int end)
{
    return end > start ? std::string_view(line + start, line + end) : std::string_view();
}

Text entryLine(Text const& key, ConfigEntryT const& entry)
{
    Text line = key;
    if (!isEssentiallyEmpty(entry.type))
        line.append(kTagSeparator).append(entry.type);
    if (!isEssentiallyEmpty(entry.value))
        line.append(' ').append(entry.value);
    return line;
}

std::optional<bool> boolIn(Text const& text)
{
    bool recognised = false;
    bool const value = BoolFromString(text, recognised);
    return recognised ? std::optional(value) : std::nullopt;
}

std::optional<int> intIn(Text const& text)
{
    if (text[0] == '-' || (text[0] >= '0' && text[0] <= '9'))
        return leadingInt(text);
    return boolIn(text);
}

Text textInField(Text const& form)
{
    strp_field field;
    field.read(form.c_str());
    return field.text();
}

ConfigEntryT entryForNumber(double number)
{
    if (number != std::floor(number))
        return {Tag::kDouble, Qv::StringFromFloat(number)};
    using Limits = std::numeric_limits<int>;
    auto const whole = static_cast<int>(std::clamp<double>(number, Limits::min(), Limits::max()));
    return {Tag::kInt, Qv::StringFromInteger(whole)};
}

}  // namespace

bool Qv::detail::ConfigKeyOrder::operator()(Text const& a, Text const& b) const
{
    return strcasecmp_l(a.c_str(), b.c_str(), privateLocale()) < 0;
}

// State

configb::configb(Dirtiable* owner) : owner_(owner) {}

configb::configb(WispenString<wchar_t> const& path) : configName_(toUTF8(path))
{
    readFromFile(path);
}

configb::configb(PStream& stream)
{
    unsigned char version = 0;
    stream >> version;
    unpack(stream, version);
}

configb::configb(configb const& other)
    : InternalRefCount(), iVirtual(), iObject(), map(other), iPersistable(), endString_(other.endString_),
      configName_(other.configName_)
{
}

configb& configb::operator=(configb const& other)
{
    map::operator=(other);
    endString_ = other.endString_;
    configName_ = other.configName_;
    return *this;
}

void configb::init()
{
    endString_ = kUsualEndString;
    dirty_ = false;
}

void configb::set_dirty(bool dirty)
{
    dirty_ = dirty;
    if (dirty && owner_)
        owner_->setDirty(true);
}

// Storing

int configb::set(Text const& key, ConfigEntryT const& entry)
{
    return setInternal(key, entry.value, entry.type);
}

int configb::set(Text const& key, Text const& text)
{
    return setInternal(key, text, {});
}

int configb::set(Text const& key, char const* text)
{
    return set(key, Text(text));
}

int configb::set(Text const& key, int value)
{
    return setInternal(key, Qv::StringFromInteger(value), Tag::kInt);
}

int configb::set(Text const& key, unsigned value)
{
    return setInternal(key, std::to_string(value).c_str(), Tag::kInt);
}

int configb::set(Text const& key, double value)
{
    return setInternal(key, Qv::detail::withEightDecimals(value), Tag::kDouble);
}

int configb::set(Text const& key, bool value)
{
    return setInternal(key, BoolAsString(value), Tag::kBool);
}

int configb::set(Text const& key, Cookie const& cookie)
{
    return setInternal(key, cookie.asString(/*showSubType=*/false), Tag::kCookie);
}

int configb::set(Text const& key, IdStamp const& stamp)
{
    return setInternal(key, stamp.asString(), Tag::kIdStamp);
}

int configb::set(Text const& key, strp_field const& field)
{
    return setInternal(key, field.getPersistableString(), Tag::kTextData);
}

int configb::setInternal(Text const& key, Text const& value, Text const& type)
{
    auto const [place, added] = try_emplace(key, ConfigEntryT{type, value});
    if (!added) {
        ConfigEntryT& stored = place->second;
        if (stored.type != type || stored.value == value)
            return kUnchanged;
        stored.value = value;
    }
    set_dirty(true);
    return kChanged;
}

int configb::remove(Text const& key)
{
    auto const place = find(key);
    if (place == end())
        return kNotFound;
    erase(place);
    set_dirty(true);
    return kFound;
}

// Looking up

ConfigEntryT const* configb::findEntry(Text const& key) const
{
    auto const place = key.empty() ? end() : find(key);
    return place == end() ? nullptr : &place->second;
}

template <class Use>
int configb::withValue(Text const& key, Use use) const
{
    ConfigEntryT const* const entry = findEntry(key);
    if (!entry)
        return kNotFound;
    use(entry->value);
    return kFound;
}

int configb::in(Text const& key, ConfigEntryT& out) const
{
    ConfigEntryT const* const entry = findEntry(key);
    if (!entry)
        return kNotFound;
    out = *entry;
    return kFound;
}

int configb::in(Text const& key, Text& out) const
{
    return withValue(key, [&](Text const& value) { out = value; });
}

int configb::in(Text const& key, Cookie& out) const
{
    return withValue(key, [&](Text const& value) { out = Cookie(value.c_str(), /*takeSubType=*/false); });
}

int configb::in(Text const& key, IdStamp& out) const
{
    return withValue(key, [&](Text const& value) { out = IdStamp(value); });
}

int configb::in(Text const& key, strp_field& out) const
{
    return withValue(key, [&](Text const& value) { out.read(value.c_str()); });
}

int configb::in(Text const& key, int& out) const
{
    ConfigEntryT const* const entry = findEntry(key);
    auto const number = entry ? intIn(entry->value) : std::nullopt;
    if (!number)
        return kNotFound;
    out = *number;
    return kFound;
}

int configb::in(Text const& key, unsigned& out) const
{
    return withValue(key, [&](Text const& value) { out = Qv::UIntFromString(value, 0); });
}

int configb::in(Text const& key, double& out) const
{
    return withValue(key, [&](Text const& value) { out = leadingDouble(value); });
}

int configb::in(Text const& key, bool& out) const
{
    return withValue(key, [&](Text const& value) {
        if (auto const flag = boolIn(value))
            out = *flag;
    });
}

int configb::in(Text const& key, char* out, int length) const
{
    ConfigEntryT const* const entry = findEntry(key);
    if (!entry)
        return kNotFound;
    if (isEssentiallyEmpty(entry->value)) {
        *out = '\0';
        return kNotFound;
    }
    Qv::detail::copyTerminated(entry->value, out, length);
    return kFound;
}

int configb::in(Text const& key, char* out) const
{
    return withValue(key, [&](Text const& value) { std::strcpy(out, value.c_str()); });
}

// Writing the text form

Text configb::asString() const
{
    TextFile lines;
    writeTo(lines, 0);
    return lines.asString();
}

void configb::writeTo(TextFile& file, unsigned short indent) const
{
    Text const margin(std::string(indent, ' '));
    Text const entryMargin = margin + kEntryIndent;
    file.appendLine(margin + kFirstLine);
    for (auto const& [key, entry] : *this)
        file.appendLine(entryMargin + entryLine(key, entry));
    file.appendLine(margin + endString_);
}

void configb::dump(std::ofstream* stream, char const* prefix) const
{
    dumpTo(*stream, prefix);
}

void configb::dumpTo(std::ostream& stream, char const* prefix) const
{
    stream << kFirstLine << std::endl;
    for (auto const& [key, entry] : *this) {
        if (!prefix || beginsIgnoringCase(key, prefix))
            stream << entryLine(key, entry).view() << std::endl;
    }
    stream << endString_.view() << std::endl;
}

bool configb::dump(WispenString<wchar_t> const& path) const
{
    std::ostringstream text;
    dumpTo(text, nullptr);
    return replaceFile(path, text.view());
}

// Reading the text form

int configb::readFromFile(WispenString<wchar_t> const& path)
{
    TextFile const file(path, /*loadNow=*/true);
    for (unsigned line = 1; line < file.lineCount(); ++line) {
        if (parseLine(file[line].c_str()) == kEndLine)
            break;
    }
    dirty_ = false;
    return file.lineCount() < 2 ? kNoRecord : kRecordRead;
}

int configb::buildFrom(TextFile const& file, unsigned& line)
{
    if (file[line] != kFirstLine)
        return kNoRecord;
    for (++line; line < file.lineCount() && file[line] != endString_; ++line)
        parseLine(file[line].c_str());
    ++line;
    return kRecordRead;
}

int configb::buildFrom(TextFile const& file)
{
    unsigned line = 0;
    return buildFrom(file, line);
}

int configb::fromString(Text const& text)
{
    TextFile::Lines lines;
    Qv::split(text, '\n', lines, Qv::kDropEmptyPieces);
    TextFile file;
    file.appendLines(lines);
    return buildFrom(file);
}

int configb::parseLine(char const* line)
{
    int keyStart, keyEnd, valueStart, valueEnd, typeStart, typeEnd;
    if (tokenise(line, &keyStart, &keyEnd, &valueStart, &valueEnd, &typeStart, &typeEnd) == kNoTokens)
        return kOrdinaryLine;
    std::string_view const key = between(line, keyStart, keyEnd);
    if (beginsIgnoringCase(endString_, key))
        return kEndLine;
    setInternal(Text(key), Text(between(line, valueStart, valueEnd)), Text(between(line, typeStart, typeEnd)));
    return kOrdinaryLine;
}

bool configb::isBlank(char const* line) noexcept
{
    return isEssentiallyEmpty(line);
}

int tokenise(char const* line, int* keyStart, int* keyEnd, int* valueStart, int* valueEnd, int* typeStart, int* typeEnd)
{
    if (configb::isBlank(line))
        return kNoTokens;
    *keyStart = skipWhiteSpace(line, 0);
    if (configb::isComment(line + *keyStart))
        return kNoTokens;

    *keyEnd = skipWord(line, *keyStart);
    *valueStart = skipWhiteSpace(line, *keyEnd);
    *valueEnd = static_cast<int>(std::strlen(line));
    while (Qv::isWhiteSpace(line[*valueEnd - 1]))
        --*valueEnd;

    *typeStart = *typeEnd = 0;
    if (auto const colon = between(line, 0, *keyEnd).find(kTagSeparator); colon != std::string_view::npos) {
        *typeEnd = std::exchange(*keyEnd, static_cast<int>(colon));
        *typeStart = *keyEnd + 1;
    }
    return kTokensFound;
}

// The JSON and stream forms

void configb::write(JSON::Builder& builder) const
{
    for (auto const& [key, entry] : *this) {
        if (entry.type == Tag::kInt || entry.type == Tag::kLong)
            builder.add(key.c_str(), leadingInt(entry.value));
        else if (entry.type == Tag::kDouble)
            builder.add(key.c_str(), static_cast<float>(leadingDouble(entry.value)));
        else if (entry.type == Tag::kTextData)
            builder.add(key.c_str(), textInField(entry.value), /*quoted=*/true);
        else
            builder.add(key.c_str(), entry.value, /*quoted=*/true);
    }
}

bool configb::read(Qv::Ptr<JSON::Element> const& element)
{
    if (!element)
        return false;
    for (unsigned short i = 0; i < element->getNumNumericAttribs(); ++i)
        try_emplace(element->getNumericAttribName(i), entryForNumber(element->getNum(i)));
    for (unsigned short i = 0; i < element->getNumStringAttribs(); ++i)
        try_emplace(element->getStringAttribName(i), ConfigEntryT{Tag::kString, element->getString(i)});
    for (unsigned short i = 0; i < element->getNumBoolAttribs(); ++i)
        try_emplace(element->getBoolAttribName(i), ConfigEntryT{Tag::kBool, BoolAsString(element->getBool(i))});
    return true;
}

void configb::pack(PStream& stream) const
{
    stream << static_cast<unsigned>(size());
    for (auto const& [key, entry] : *this)
        stream << key << entry.value << entry.type;
}

void configb::unpack(PStream& stream, unsigned char)
{
    unsigned count = 0;
    stream >> count;
    Text key;
    ConfigEntryT entry;
    for (; count > 0 && stream.readText(key) && stream.readText(entry.value) && stream.readText(entry.type); --count)
        try_emplace(key, entry);
    init();
}
