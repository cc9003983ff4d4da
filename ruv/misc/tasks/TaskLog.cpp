#include "ruv/misc/tasks/TaskLog.h"

#include "ruv/misc/files/TextFile.h"
#include "ruv/misc/media/HTMLUtils.h"

#include <algorithm>
#include <string>

namespace {

using Text = WispenString<wchar_t>;
using eOutputType = LoggerBase::eOutputType;

constexpr char kPageHead[] = R"(<HTML>
<HEAD>
<META HTTP-EQUIV="Content-Type" CONTENT="text/html; charset=UTF-8">
<META NAME="Generator" CONTENT="Quorivex">
<TITLE>Task Log</TITLE>
<STYLE>body { color:#D0D8DA; background-color:#1F2024; font-family: sans-serif }</STYLE>
<STYLE>h1   { color:#F6B73B }</STYLE>
</HEAD>
<BODY>
<H1>Task Log</H1>
<PRE>)";
constexpr char kPageTail[] = "</PRE>\n</BODY>\n</HTML>";

constexpr std::size_t kSpacesPerIndent = 3;

constexpr NormalisedRGB kGrey(0.5f, 0.5f, 0.5f);
constexpr NormalisedRGB kYellow(0.6f, 0.6f, 0);
constexpr NormalisedRGB kRed(1, 0, 0);
constexpr NormalisedRGB kGreen(0, 0.8f, 0.2f);

Text indentedAndEscaped(LoggerBase::Item const& line)
{
    Text const indent(std::wstring(kSpacesPerIndent * line.indentLevel, L' '));
    return indent + line.text.substitute(L"&", L"&amp;").substitute(L"<", L"&lt;").substitute(L">", L"&gt;");
}

/// Empty for a type that the page doesn't know.
Text markedUp(Text const& body, eOutputType type)
{
    switch (type) {
    case eOutputType::plain:
        return body;
    case eOutputType::insignificant:
    case eOutputType::incidental:
        return HTMLUtils::addColourTags(body, kGrey);
    case eOutputType::warning:
        return HTMLUtils::addColourTags(body, kYellow);
    case eOutputType::error:
        return HTMLUtils::addColourTags(body, kRed);
    case eOutputType::result:
    case eOutputType::summary:
        return HTMLUtils::addColourTags(body, kGreen);
    case eOutputType::status:
    case eOutputType::emphasised:
    case eOutputType::heading:
        return HTMLUtils::addStyleTags(body, HTMLUtils::kBold);
    }
    return {};
}

void appendToPage(TextFile& page, LoggerBase::Item const& line)
{
    if (line.type == eOutputType::status || line.type == eOutputType::heading)
        page.appendLine(Text());
    if (Text const entry = markedUp(indentedAndEscaped(line), line.type); !entry.empty())
        page.appendLine(entry);
}

}  // namespace

std::vector<LoggerBase::Item> TaskLog::getContents() const
{
    ScopedLock const held(linesLock_);
    return lines_;
}

std::vector<LoggerBase::Item> TaskLog::getTail(unsigned short count) const
{
    std::vector<Item> tail;
    ScopedLock const held(linesLock_);
    for (auto line = lines_.rbegin(); line != lines_.rend() && tail.size() < count; ++line) {
        if (line->type != eOutputType::insignificant)
            tail.push_back(*line);
    }
    std::reverse(tail.begin(), tail.end());
    return tail;
}

Qv::Ptr<Qv::Guard> TaskLog::addListener(Qv::Ptr<iCallbackBase<int, Event>> const& listener)
{
    return notifier_.registerNotification(listener, NotifyMsgTypeDictionary::wildcardId);
}

bool TaskLog::hasSignificantContent() const
{
    if (eContentSignificance const fixed = significance_; fixed != eContentSignificance::byContent)
        return fixed == eContentSignificance::always;
    ScopedLock const held(linesLock_);
    return std::any_of(lines_.begin(), lines_.end(), [](Item const& line) {
        return line.type == eOutputType::error || line.type == eOutputType::result;
    });
}

bool TaskLog::saveAsHTML(Text const& path) const
{
    TextFile page(path, false);
    page.appendLine(WispenString<char>(kPageHead));
    for (Item const& line : getContents())
        appendToPage(page, line);
    page.appendLine(WispenString<char>(kPageTail));
    return page.save(path, TextFile::eEOLStyle::crLf);
}

void TaskLog::setThumbnail(Qv::Ptr<iImage> const& image)
{
    LoggerBase::setThumbnail(image);
    handleProgressUpdate(ProgressSnapshot(static_cast<float>(calcAggregateProgress()), {}, image));
}

void TaskLog::write(Text const& text, eOutputType type)
{
    Event const event{.kind = Event::eKind::item, .item = {text, type, getIndentLevel()}};
    {
        ScopedLock const held(linesLock_);
        lines_.push_back(event.item);
    }
    notifier_.issueNotification(event, NotifyMsgTypeDictionary::wildcardId);
}

void TaskLog::handleProgressUpdate(ProgressSnapshot const& snapshot)
{
    Event event{.kind = Event::eKind::progress, .snapshot = snapshot};
    if (snapshot.thumbnail)
        LoggerBase::setThumbnail(snapshot.thumbnail);
    else
        event.snapshot.thumbnail = getThumbnail();
    notifier_.issueNotification(event, NotifyMsgTypeDictionary::wildcardId);
}
