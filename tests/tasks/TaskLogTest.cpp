#include "ruv/misc/tasks/TaskLog.h"

#include "ruv/misc/tasks/LoggerHandle.h"
#include "tests/support/FailingAllocator.h"
#include "tests/support/HeldClock.h"
#include "tests/support/Sandbox.h"
#include "tests/support/Test.h"
#include "tests/support/WholeFile.h"

#include <cmath>
#include <thread>

namespace {

using eOutputType = LoggerBase::eOutputType;
using HyperLink = LoggerBase::HyperLink;
using Snapshot = ProgressReportClient::ProgressSnapshot;

/// Each line as its type, a '>' for each indent and its text.
std::wstring listed(std::vector<LoggerBase::Item> const& lines)
{
    std::wstring text;
    for (auto const& line : lines) {
        text += std::to_wstring(static_cast<int>(line.type)) + std::wstring(line.indentLevel, L'>');
        text += std::wstring(line.text.view()) + L' ';
    }
    return text;
}

class TaskLogTest : public testing::Test {
protected:
    std::vector<float> takeProgress()
    {
        std::vector<float> values;
        for (auto const& event : std::exchange(events, {}))
            values.push_back(event.snapshot.progress);
        return values;
    }

    TaskLog log;
    std::vector<iTaskLog::Event> events;
    Qv::Ptr<Qv::Guard> guard = log.addListener(new FunctionCallback<iTaskLog::Event>([this](auto const& event) {
        events.push_back(event);
        return 0;
    }));
};

TEST_F(TaskLogTest, NestedAndWeightedSubTasksGiveOneProgress)
{
    log.startSubTasks({1, 3});
    log.updateProgress(0.5);
    log.nextSubTask();
    log.updateProgress(0.5);
    EXPECT_EQ(takeProgress(), (std::vector{0.125f, 0.25f, 0.625f}));

    log.reset();
    log.startSubTasks(4);
    log.nextSubTask();
    log.startSubTasks(2);
    log.nextSubTask();
    log.updateProgress(0.5);
    for (int ends = 0; ends < 3; ++ends)
        log.endSubTasks();
    EXPECT_EQ(takeProgress(), (std::vector{0.25f, 0.375f, 0.4375f, 0.5f, 1.0f}));
}

TEST_F(TaskLogTest, ProgressIsNotClamped)
{
    log.startSubTasks(std::vector<unsigned long>{5});
    log.nextSubTask();
    log.nextSubTask();
    log.updateProgress(0.5);
    EXPECT_EQ(takeProgress(), (std::vector{1.0f, 1.0f, 1.5f}));

    log.startSubTasks({0, 0});
    EXPECT_TRUE(std::isnan(log.calcAggregateProgress()));
}

TEST_F(TaskLogTest, TheThrottleDropsAllButCompletionAndAllocatesNothing)
{
    support::HeldClock clock;
    WispenString<wchar_t> const text = L"frame";
    log.setMinProgressUpdateInterval(1);
    log.startSubTasks(2);
    log.updateProgress(0.5);
    clock.advance(999);
    {
        support::FailingAllocator const allocator;
        log.updateProgress(0.75, text);
        EXPECT_EQ(allocator.requests(), 0u);
    }
    EXPECT_EQ(log.calcAggregateProgress(), 0.25);
    log.updateProgress(1.0);
    log.nextSubTask();
    clock.advance(1);
    log.updateProgress(0.5);
    log.endSubTasks();
    log.reset();
    log.updateProgress(0.125);
    EXPECT_EQ(takeProgress(), (std::vector{0.25f, 0.5f, 0.75f, 1.0f, 0.125f}));
}

TEST_F(TaskLogTest, EveryReportCarriesTheLatestThumbnail)
{
    auto const first = Qv::makePtr<iImage>();
    auto const second = Qv::makePtr<iImage>();
    log.setThumbnail(first);
    log.updateProgress(0.25, L"text");
    log.updateProgress(Snapshot(0.5f, {}, second, 7));

    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].snapshot.thumbnail, first);
    EXPECT_EQ(events[1].snapshot.thumbnail, first);
    EXPECT_EQ(events[1].snapshot.text, L"text");
    EXPECT_EQ(events[1].snapshot.auxiliaryValue, -1);
    EXPECT_EQ(events[2].snapshot.auxiliaryValue, 7);
    EXPECT_EQ(log.getThumbnail(), second);
}

TEST_F(TaskLogTest, LinesKeepTheirTypeAndIndent)
{
    log.decIndent();
    log.Out("%d.%s", 1, "é");
    log.incIndent();
    log.WarningOut("w");
    log.IncidentalOut("i");
    log.DebugOut("never");
    EXPECT_FALSE(log.hasSignificantContent());
    log.setIndentLevel(2);
    log.ErrorOut("e");
    log.decIndent();
    log.write(L"x", eOutputType::insignificant);
    log.setStatus("s");

    EXPECT_EQ(listed(log.getContents()), L"01.é 2>w 3>i 4>>e 1>x 5>s ");
    EXPECT_EQ(listed(log.getTail(3)), L"3>i 4>>e 5>s ");
    EXPECT_EQ(log.getTail(10).size(), 5u);
    EXPECT_TRUE(log.getTail(0).empty());
    EXPECT_EQ(events.back().kind, iTaskLog::Event::eKind::item);
    EXPECT_EQ(listed({events.back().item}), L"5>s ");

    EXPECT_TRUE(log.hasSignificantContent());
    log.setContentSignificance(iTaskLog::eContentSignificance::never);
    EXPECT_FALSE(log.hasSignificantContent());
}

TEST_F(TaskLogTest, AFormattedLineIsCut)
{
    log.Out("%s", std::string(5000, 'a').c_str());
    EXPECT_EQ(log.getContents().at(0).text.view(), std::wstring(1023, L'a'));
}

TEST_F(TaskLogTest, ThePageMarksUpEachTypeAndEscapesTheText)
{
    log.write({}, eOutputType::plain);
    for (unsigned type = 0; type <= 10; ++type)
        log.write(std::to_wstring(type).c_str(), static_cast<eOutputType>(type));
    log.setIndentLevel(2);
    log.ErrorOut("a<b>&amp;é");

    auto const path = support::scratchPath(L"log.html");
    ASSERT_TRUE(log.saveAsHTML(path));
    std::string const page = support::readFile(path);
    EXPECT_TRUE(page.starts_with("<HTML>\n<HEAD>\n<META HTTP-EQUIV=\"Content-Type\""));
    EXPECT_EQ(page.substr(page.find("<H1>")), "<H1>Task Log</H1>\n<PRE>\r\n"
                                              "0\r\n"
                                              "<font color=\"#808080\">1</font>\r\n"
                                              "<font color=\"#999900\">2</font>\r\n"
                                              "<font color=\"#808080\">3</font>\r\n"
                                              "<font color=\"#ff0000\">4</font>\r\n"
                                              "\r\n<b>5</b>\r\n"
                                              "<font color=\"#00cc33\">6</font>\r\n"
                                              "<b>7</b>\r\n"
                                              "\r\n<b>8</b>\r\n"
                                              "<font color=\"#00cc33\">9</font>\r\n"
                                              "<font color=\"#ff0000\">      a&lt;b&gt;&amp;amp;é</font>\r\n"
                                              "</PRE>\n</BODY>\n</HTML>");
    EXPECT_EQ(log.getContents().back().text, L"a<b>&amp;é");
    EXPECT_FALSE(log.saveAsHTML(path + L"/below.html"));
}

TEST_F(TaskLogTest, ThePageOfAnEmptyLogIsHeadAndTail)
{
    auto const path = support::scratchPath(L"empty.html");
    ASSERT_TRUE(log.saveAsHTML(path));
    std::string const page = support::readFile(path);
    EXPECT_TRUE(page.starts_with("<HTML>\n"));
    EXPECT_TRUE(page.ends_with("<H1>Task Log</H1>\n<PRE>\r\n</PRE>\n</BODY>\n</HTML>"));
}

TEST_F(TaskLogTest, MayBeReadWhileItIsDriven)
{
    constexpr int kRounds = 2000;
    log.setMinProgressUpdateInterval(1e-6);
    std::thread worker([&] {
        for (int round = 0; round < kRounds; ++round) {
            log.startSubTasks(2);
            log.setThumbnail(Qv::makePtr<iImage>());
            log.Out("line");
            log.endSubTasks();
            log.reset();
        }
    });
    for (int round = 0; round < kRounds; ++round) {
        EXPECT_LE(log.calcAggregateProgress(), 1);
        bool const hasLines = !log.getTail(1).empty();
        EXPECT_TRUE(log.getThumbnail() || !hasLines);
        log.isProgressUpdateRequired();
    }
    worker.join();
    EXPECT_EQ(log.getContents().size(), std::size_t{kRounds});
}

TEST_F(TaskLogTest, AHandleForwardsToItsTargetIfItHasOne)
{
    for (LoggerBase* const target : std::initializer_list<LoggerBase*>{nullptr, &log}) {
        LoggerHandle handle(target);
        handle.startSubTasks(2);
        handle.nextSubTask();
        handle.updateProgress(0.5);
        EXPECT_EQ(takeProgress(), target ? (std::vector{0.5f, 0.75f}) : std::vector<float>());

        handle.setThumbnail(Qv::makePtr<iImage>());
        EXPECT_EQ(static_cast<bool>(handle.getThumbnail()), target != nullptr);
        handle.setIndentLevel(5);
        handle.incIndent();
        handle.Out("x");
    }
    EXPECT_EQ(listed(log.getContents()), L"0>x ");
}

TEST(HyperLink, SurvivesItsTextForm)
{
    HyperLink::Targets const targets{L"{\"clip\":1}", L"C:\\é"};
    auto const link = HyperLink::fromString(HyperLink(L"two \"clips\"", targets).asString());
    EXPECT_EQ(link.getDescription(), L"two \"clips\"");
    EXPECT_EQ(link.getTargets(), targets);
    EXPECT_TRUE(link.isInternal());
    EXPECT_EQ(HyperLink(L"d", L"t").asString(), LR"({"description" : "d","targets" : {"t"}})");
}

TEST(HyperLink, MakesDoWithLess)
{
    auto const path = HyperLink::fromString(L"/a/b");
    EXPECT_EQ(path.getDescription(), L"/a/b");
    EXPECT_EQ(path.getTargets(), HyperLink::Targets{L"/a/b"});
    EXPECT_FALSE(path.isInternal());

    for (wchar_t const* const text : {L"", L"{\"description\":", L"{}"}) {
        EXPECT_EQ(HyperLink::fromString(text).getDescription(), L"");
        EXPECT_TRUE(HyperLink::fromString(text).getTargets().empty());
    }
    EXPECT_EQ(HyperLink({}, L"A").asString(), L"");
    EXPECT_EQ(HyperLink({}, L"A").getDescription(), L"A");
    EXPECT_EQ(HyperLink({}, HyperLink::Targets{L"A", L"B"}).getDescription(), L"A...");
}

}  // namespace
