/*
 * Turns printf-style calls into typed lines, and links into text and back. The variadic methods
 * here differ only in the type that they hand to `writeFormatted`, which formats, cuts, decodes
 * from UTF-8 and then calls the subclass's `write`. `HyperLink` stands apart from that path:
 * `asString` and `fromString` share the two JSON keys, so a change to either key has to keep both
 * in step.
 */
#include "ruv/misc/tasks/LoggerBase.h"

#include "ruv/misc/core/detail/FormattedLine.h"
#include "ruv/misc/persist/JSONBuilder.h"
#include "ruv/misc/persist/JSONParser.h"
#include "ruv/platform/base/TextEncoding.h"

namespace {

constexpr char kDescriptionKey[] = "description";
constexpr char kTargetsKey[] = "targets";

bool isJSON(WispenString<wchar_t> const& text)
{
    return text.startsWith(L"{");
}

}  // namespace

void LoggerBase::Out(char const* format, ...)
{
    std::va_list arguments;
    va_start(arguments, format);
    writeFormatted(eOutputType::plain, format, arguments);
    va_end(arguments);
}

void LoggerBase::WarningOut(char const* format, ...)
{
    std::va_list arguments;
    va_start(arguments, format);
    writeFormatted(eOutputType::warning, format, arguments);
    va_end(arguments);
}

void LoggerBase::IncidentalOut(char const* format, ...)
{
    std::va_list arguments;
    va_start(arguments, format);
    writeFormatted(eOutputType::incidental, format, arguments);
    va_end(arguments);
}

void LoggerBase::ErrorOut(char const* format, ...)
{
    std::va_list arguments;
    va_start(arguments, format);
    writeFormatted(eOutputType::error, format, arguments);
    va_end(arguments);
}

void LoggerBase::setStatus(char const* format, ...)
{
    std::va_list arguments;
    va_start(arguments, format);
    writeFormatted(eOutputType::status, format, arguments);
    va_end(arguments);
}

// A plain decrement would wrap 0 round to 65,535. A failed exchange loads the current value into
// `level`, so the test for 0 is made afresh: when two threads both see 1, one stores 0, and the
// other reloads 0 and stops.
void LoggerBase::decIndent()
{
    std::uint16_t level = indentLevel_;
    while (level != 0 && !indentLevel_.compare_exchange_weak(level, level - 1)) {
    }
}

void LoggerBase::writeFormatted(eOutputType type, char const* format, std::va_list arguments)
{
    Qv::detail::FormattedLine<char> const line(format, arguments);
    // The cut comes before the decoding, so the limit counts UTF-8 bytes, not characters. A
    // shorter line passes whole.
    write(fromUTF8(std::string_view(line.c_str()).substr(0, kMaxFormattedLength)), type);
}

LoggerBase::HyperLink::HyperLink(WispenString<wchar_t> const& description, Targets const& targets)
    : targets_(targets), description_(description)
{
}

LoggerBase::HyperLink::HyperLink(WispenString<wchar_t> const& description, WispenString<wchar_t> const& target)
    : targets_{target}, description_(description)
{
}

bool LoggerBase::HyperLink::isInternal(WispenString<wchar_t> const& target)
{
    return isJSON(target);
}

bool LoggerBase::HyperLink::isInternal() const
{
    // `front` on an empty vector is undefined, so the test for emptiness has to come first.
    return !targets_.empty() && isInternal(targets_.front());
}

WispenString<wchar_t> LoggerBase::HyperLink::asString() const
{
    if (description_.empty())
        return {};
    JSON::Builder builder(JSON::Builder::kLinePerPiece);
    builder.startChild(nullptr);
    builder.add(kDescriptionKey, description_, true);
    builder.startChild(kTargetsKey);
    // Targets have no keys of their own; `fromString` reads them back by position.
    for (WispenString<wchar_t> const& target : targets_)
        builder.add(nullptr, target, true);
    builder.endChild();
    builder.endChild();
    return builder.getOutput();
}

LoggerBase::HyperLink LoggerBase::HyperLink::fromString(WispenString<wchar_t> const& text)
{
    if (text.empty())
        return {};
    // Plain text never reaches the parser: "a.txt" gives the description "a.txt" and one target,
    // "a.txt".
    if (!isJSON(text))
        return {text, text};
    auto const root = JSON::parse(text);
    if (!root)
        return {};

    HyperLink link;
    link.description_ = root->getWString(kDescriptionKey);
    // Without a "targets" child the link keeps its description and has no targets.
    if (auto const targets = root->getChild(kTargetsKey)) {
        for (unsigned short i = 0; i < targets->getNumStringAttribs(); ++i)
            link.targets_.push_back(targets->getWString(i));
    }
    return link;
}

WispenString<wchar_t> LoggerBase::HyperLink::getDescription() const
{
    // With neither description nor targets, this returns the empty description. Past it there is
    // at least one target, so `front` is valid: "a" alone gives "a", while "a" and "b" give
    // "a...".
    if (!description_.empty() || targets_.empty())
        return description_;
    return targets_.size() == 1 ? targets_.front() : targets_.front() + L"...";
}
