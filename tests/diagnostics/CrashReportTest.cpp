/*
 * Loads crash reports from small files written for the purpose and compares the text file saved
 * from them, character by character. `reportWith` makes a usable report with one extra member
 * spliced in, and `load` writes it to a scratch file and reads it. The tests cover the choice of
 * the crashed thread, files that must give an empty report, and the shortening of symbol names.
 */
#include "ruv/misc/diagnostics/CrashReport.h"

#include "ruv/misc/files/FileFunctions.h"
#include "tests/support/Sandbox.h"
#include "tests/support/Test.h"
#include "tests/support/WholeFile.h"

namespace {

using support::scratchPath;

std::string reportWith(std::string const& member)
{
    // The first line is a header apart from the body. The body ends at a brace alone on its line,
    // so the "}]" inside the threads does not end it, and the text behind it is ignored.
    return R"({"app_name":"Quorivex"}
{
  "exception" : {"type" : "EXC_BAD_ACCESS"},
  "bundleInfo" : {"CFBundleVersion" : "2.1"},
  )" + member +
           R"(
  "threads" : [{"name" : "main", "frames" : [{"symbol" : "_start"}, {"imageOffset" : 4}]}, {
}]
}
trailing remarks
)";
}

CrashReport load(std::string const& contents, wchar_t const* name = L"crash.ips")
{
    return CrashReport(support::writeFile(scratchPath(name), contents));
}

TEST(CrashReport, PrintsTheCrashedThreadAndThenAllOfThem)
{
    std::string const head = "QvVersion=2.1\r\nException=EXC_BAD_ACCESS\r\n";
    std::string const crashed = "\r\n------------- CRASHED THREAD --------------";
    // The symbol loses its leading underscore, and the frame without a symbol still gets its
    // indented line.
    std::string const first = "\r\n0 : main\r\n\r\n    start\r\n    \r\n\r\n" + std::string(34, '-');
    std::string const second = "\r\n1 : \r\n\r\n\r\n" + std::string(34, '-');

    // A negative index prints no crashed part, and an index beyond the last thread prints the
    // heading alone. 1.9 is cut to 1 and picks the second thread. 65537 would also become 1 if it
    // were cut to 16 bits, so it must be compared at full width.
    std::pair<char const*, std::string> const cases[] = {
        {"", ""},
        {R"("faultingThread" : -3,)", ""},
        {R"("faultingThread" : 0,)", crashed},
        {R"("FaultingThread" : 1.9,)", crashed + second},
        {R"("faultingThread" : 2,)", crashed},
        {R"("faultingThread" : 65537,)", crashed},
        {R"("faultingThread" : 1e300,)", crashed},
    };
    for (auto const& [member, crashedPart] : cases) {
        SCOPED_TRACE(member);
        ASSERT_TRUE(load(reportWith(member)).saveToTextFile(scratchPath(L"crash.txt")));
        EXPECT_EQ(support::readFile(scratchPath(L"crash.txt")), head + crashedPart + first + second);
    }
}

TEST(CrashReport, AnUnusableFileGivesAnEmptyReportThatWritesNothing)
{
    // The second report has good contents, but its extension is in capitals, which is not
    // accepted.
    std::vector reports{CrashReport(scratchPath(L"missing.ips")), load(reportWith(""), L"crash.IPS")};
    for (char const* contents : {"", "header", "{\"threads\":[{}]\n}", "header\n{\"threads\":[{}]}", "header\n}\n{",
                                 "header\n{\"threads\":[{\n}", "header\n{\"exception\":{},\"Threads\":[{}]\n}"})
        reports.push_back(load(contents));
    reports.push_back(load(reportWith("")));
    // A failed load must also clear what an earlier load had filled in.
    reports.back().loadFromIPSFile(scratchPath(L"missing.ips"));

    for (CrashReport const& report : reports) {
        SCOPED_TRACE(&report - reports.data());
        EXPECT_TRUE(report.attributes().empty());
        EXPECT_FALSE(report.saveToTextFile(scratchPath(L"crash.txt")));
        EXPECT_FALSE(fileExists(scratchPath(L"crash.txt")));
    }
}

TEST(CrashReport, TidiesSymbols)
{
    // Underscores and dashes go only from the front. In the second `sort` example the library
    // namespace has to go first, or the underscores of "__sort" would not be in front.
    for (auto const& [symbol, tidied] :
         {std::pair{"_-_run_it-", "run_it-"},
          {"---", ""},
          {"std::__1::__sort<std::__1::less>", "sort<less>"},
          {"(anonymous namespace)::f(Ptr<A, Qv::DtorTraits, Qv::InternalRefCountTraits>)", "f(Ptr<A>)"}})
        EXPECT_EQ(CrashReport::tidySymbol(symbol), tidied);
}

}  // namespace
