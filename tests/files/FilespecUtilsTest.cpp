#include "ruv/misc/files/FilespecUtils.h"

#include "ruv/misc/config/RecentFileList.h"
#include "ruv/misc/files/FileFunctions.h"
#include "ruv/misc/files/FileSequenceItemParser.h"
#include "ruv/misc/files/PathFunctions.h"
#include "ruv/platform/base/TextEncoding.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/Sandbox.h"
#include "tests/support/Test.h"
#include "tests/support/WholeFile.h"

#include <array>
#include <regex>
#include <set>
#include <thread>

namespace {

using Qv::FilespecUtils;
using support::scratchPath;
using support::writeFile;
using Text = WispenString<wchar_t>;
using eStatus = FilespecUtils::eStatus;

Text issueClip(Text const& folder = scratchPath())
{
    return FilespecUtils::makeValidFilespec(folder, L"clip", L".txt", false, L'_');
}

TEST(FileNames, ReplacesWhatANameMayNotHold)
{
    EXPECT_EQ(FilespecUtils::makeSafeFilename(L"*?\"\\|><,:/..", L'_'), L"________:/..");
    EXPECT_EQ(validateFileName(L"a:b/c?", false, L'_'), L"a_b_c_");
    EXPECT_EQ(validateFileName(L"a:b/../c?", true, L'_'), L"a:b/._/c_");
    EXPECT_EQ(validateFileName(L"a...b....", false, L'_'), L"a._.b._._");
    EXPECT_EQ(validateFileName(L"a..*", false, L'.'), L"a...");
    EXPECT_TRUE(fileNameValid(L"a:b/c.."));
    EXPECT_FALSE(fileNameValid(L"a,b"));

    WispenString<char> narrow;
    EXPECT_EQ(FilespecUtils::makeFilenameSafeNTFS(narrow, "caf\xE9?", '-'), eStatus::success);
    EXPECT_EQ(narrow, "café-");
}

TEST(FileNames, NamesEachStatus)
{
    struct Case {
        eStatus status;
        char const* text;
        bool ok;
    };
    for (auto [status, text, ok] : {Case{eStatus::success, "Success", true},
                                    {eStatus::pathNotFound, "Path not found", false},
                                    {eStatus::blankFileName, "Parsed filename is blank", false},
                                    {eStatus::tooManyInstances, "Too many instances", false},
                                    {eStatus{4}, "Unknown Error", false},
                                    {eStatus{-1}, "Unknown Error", false}}) {
        EXPECT_STREQ(FilespecUtils::getAsString(status), text);
        EXPECT_EQ(FilespecUtils::isOk(status), ok) << text;
    }
}

TEST(UniqueNames, NumbersANameThatExistsOrWasJustIssued)
{
    writeFile(scratchPath(L"clip.txt"), "");
    EXPECT_EQ(issueClip(), scratchPath(L"clip(1).txt"));
    EXPECT_EQ(issueClip(stripFinalSeparator(scratchPath())), scratchPath(L"clip(2).txt"));
    EXPECT_EQ(FilespecUtils::makeValidFilespec(scratchPath(), L"clip", L".txt", true, L'_'), scratchPath(L"clip.txt"));

    deleteFile(scratchPath(L"clip(1).txt"));  // Fails, so the name stays taken.
    writeFile(scratchPath(L"clip(2).txt"), "");
    deleteFile(scratchPath(L"clip(2).txt"));
    EXPECT_EQ(issueClip(), scratchPath(L"clip(2).txt"));
}

TEST(UniqueNames, FailsEveryTimeInAMissingFolder)
{
    for (Text const& folder : {scratchPath(L"missing"), scratchPath(L"missing"), Text(), Text()}) {
        Text out;
        EXPECT_EQ(FilespecUtils::makeValidFilespecNTFS(out, folder, L"a/b", L".txt", false, L'_'),
                  eStatus::pathNotFound);
        EXPECT_EQ(out, L"a_b");
    }
    WispenString<char> inRoot;
    EXPECT_EQ(FilespecUtils::makeValidFilespecNTFS(inRoot, "/", "../a", ".txt", true, '_'), eStatus::success);
    EXPECT_EQ(inRoot, "/.__a.txt");
}

TEST(UniqueNames, UsesWhatTheOutputHoldsForAnEmptyName)
{
    Text out = L"a?";
    EXPECT_EQ(FilespecUtils::makeValidFilespecNTFS(out, L"/missing-", {}, L".txt", false, L'_'), eStatus::success);
    EXPECT_EQ(out, L"/missing-a?.txt");
}

TEST(UniqueNames, GivesUpAfter999)
{
    writeFile(scratchPath(L"clip.txt"), "");
    for (int n = 1; n < 999; ++n)
        writeFile(scratchPath(L"clip(" + std::to_wstring(n) + L").txt"), "");
    EXPECT_EQ(issueClip(), scratchPath(L"clip(999).txt"));

    Text out;
    eStatus const status = FilespecUtils::makeValidFilespecNTFS(out, scratchPath(), L"clip", L".txt", false, L'_');
    EXPECT_STREQ(FilespecUtils::getAsString(status), "Too many instances");
    EXPECT_EQ(out, L"clip");
}

TEST(UniqueNames, GivesEachThreadItsOwn)
{
    std::array<Text, 8> paths;
    {
        std::vector<std::jthread> threads;
        for (Text& path : paths)
            threads.emplace_back([&path] { path = issueClip(); });
    }
    EXPECT_EQ(std::set(paths.begin(), paths.end()).size(), paths.size());
}

TEST(RecentFileList, RemembersTheLastNineNamesThatDidNotExist)
{
    RecentFileList list;
    for (wchar_t name = L'0'; name <= L'9'; ++name) {
        EXPECT_FALSE(list.alreadyUsed(scratchPath() + name));
        EXPECT_TRUE(list.alreadyUsed(scratchPath()));
    }
    EXPECT_TRUE(list.alreadyUsed(scratchPath(L"1")));
    EXPECT_FALSE(list.alreadyUsed(scratchPath(L"0")));
}

TEST(ClipNames, CountsOnFromTheFoldersCounterFile)
{
    struct Case {
        char const *before, *stem, *next;
    };
    for (auto [before, stem, next] : {Case{"x\n1.0\n41", "0041[A-Z]{2}", "42"},
                                      {"", "0000[A-Z]{2}", "1"},
                                      {"x\n1.0\n41\nmore", "0000[A-Z]{2}", "1"},
                                      {"x\n1.0\n123456", "123456[A-Z]", "123457"},
                                      {"x\n1.0\n2147483647", "2147483", "2147483648"}}) {
        SCOPED_TRACE(before);
        writeFile(scratchPath(L"LASTCLIP.TXT"), before);
        Text path;
        EXPECT_EQ(FilespecUtils::makeValidFilespecP2(path, scratchPath()), eStatus::success);

        std::string const made = toUTF8(stripPathAndExt(path)).c_str();
        EXPECT_TRUE(std::regex_match(made, std::regex(stem))) << made;
        EXPECT_EQ(path, scratchPath() + stripPathAndExt(path) + L".MXF");
        EXPECT_EQ(support::readFile(scratchPath(L"LASTCLIP.TXT")), made + "\r\n1.0\r\n" + next);
    }
}

TEST(Sequences, FindsTheLastRunOfDigits)
{
    unsigned position = 99;
    EXPECT_EQ(FilespecUtils::getNumAlphaChars(L"abc", position), 0u);
    EXPECT_EQ(position, 99u);
    EXPECT_EQ(FilespecUtils::getNumAlphaChars(L"1take0042b", position), 4u);
    EXPECT_EQ(position, 5u);
    EXPECT_TRUE(FilespecUtils::isSequenceCandidate(L"shot_001.dpx"));
    EXPECT_FALSE(FilespecUtils::isSequenceCandidate(L"/2024/shot_01.264"));
}

TEST(Sequences, StepsTheNumberAtItsWidth)
{
    struct Case {
        wchar_t const* path;
        std::int64_t offset;
        wchar_t const* stepped;
    };
    for (auto [path, offset, stepped] : {
             Case{L"/x/shot_0098.dpx", 3, L"/x/shot_0101.dpx"},
             {L"/x/1_100b.mp4", -91, L"/x/1_009b.mp4"},
             {L"/v1.2/shot5", 1, L"/v1.2/shot6."},
             {L"/v1.2/shot5", 0, L"/v1.2/shot5"},
             {L"/7/shot.mp4", 1, L"/7/shot.mp4"},
             {L"04294967295.x", 1, L"04294967296.x"},
             {L"9999999999999999997.x", 1, L"9999999999999999998.x"},
             {L"00000000000000000001.x", 1, L"00000000000000000001.x"},
         })
        EXPECT_EQ(FilespecUtils::getSEQFileName(path, static_cast<std::uint64_t>(offset)), stepped);
}

TEST(Sequences, LogsAndClampsANumberThatDoesNotFit)
{
    support::CapturedLog log;
    EXPECT_EQ(FilespecUtils::getSEQFileName(L"/x/shot_95.dpx", 5), L"/x/shot_99.dpx");
    EXPECT_EQ(FilespecUtils::getSEQFileName(L"/x/shot_00.dpx", ~0ull), L"/x/shot_99.dpx");
    EXPECT_EQ(log.take(), "sequence index exceeds max for shot_95, index 5\n"
                          "sequence index exceeds max for shot_00, index -1\n");
}

TEST(Sequences, KnowsTheNextItem)
{
    using Item = FileSequenceItemParser;
    Item const item(L"/x/take012.wav");
    EXPECT_EQ(item.stem(), L"take");
    EXPECT_EQ(item.digits(), L"012");
    EXPECT_TRUE(item.follows(Item(L"take11.aif")));
    EXPECT_FALSE(item.follows(Item(L"Take11.wav")));
    EXPECT_FALSE(item.follows(Item(L"take13.wav")));
    EXPECT_TRUE(Item(L"take1").follows(Item(L"take")));
    EXPECT_FALSE(item.follows(Item(L"take99999999999999999999")));
}

}  // namespace
