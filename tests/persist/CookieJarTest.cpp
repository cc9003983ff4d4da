/*
 * Checks how a jar hands out cookie numbers and carries them from run to run in a small text file,
 * which holds the next number to give. A jar starts from the file, counts in memory, and writes on
 * flush or when it goes away. Most tests prepare the file, draw numbers and read the file back,
 * and some make file operations fail in between.
 */
#include "ruv/misc/persist/CookieJar.h"

#include "ruv/misc/diagnostics/Log.h"
#include "ruv/misc/files/FileFunctions.h"
#include "ruv/misc/files/QvPaths.h"
#include "ruv/platform/base/TextEncoding.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/FailingFiles.h"
#include "tests/support/Test.h"
#include "tests/support/WholeFile.h"

#include <cstdlib>
#include <string>

namespace {

using support::FileOperation;

WispenString<wchar_t> numberFile()
{
    return getDefaultLocalProjectsDir() + L"cookie.num";
}

Cookie draw(CookieJar& jar, CookieType type = CookieType::video, int subType = 0)
{
    return jar.makeCookie(type, Cookie::eVersion::legacy, subType);
}

TEST(CookieJar, GoesOnFromTheStoredNumberAndWritesOnlyWhenItHasChanged)
{
    // Leading space, sign and zeros are accepted and the text after the digits is ignored, so this
    // reads as 5.
    support::writeFile(numberFile(), " +0005 and more");
    CookieJar jar;
    EXPECT_EQ(draw(jar, CookieType::audio, 3), Cookie(CookieType::audio, 5, 3, Cookie::getLocalMachineNumber()));
    // One sequence serves all types: audio took 5, so video gets 6.
    EXPECT_EQ(draw(jar).number(), 6u);
    jar.flush();
    EXPECT_EQ(support::readFile(numberFile()), "7");

    deleteFile(numberFile());
    jar.flush();
    EXPECT_FALSE(fileExists(numberFile()));
}

TEST(CookieJar, WarnsAndStartsAtOneWithoutAUsableFile)
{
    // 1679616 is 36^4, one past the largest number. 4294967301 is 2^32 + 5 and would pass for 5 if
    // cut to 32 bits. In the last text the 5 comes only after 256 blanks.
    for (std::string const& text :
         {std::string("0"), std::string("-5"), std::string("1679616"), std::string("4294967301"), std::string("x5"),
          std::string(), std::string(256, ' ') + "5"}) {
        SCOPED_TRACE(text);
        support::writeFile(numberFile(), text);
        support::CapturedLog log;
        // The temporary jar is gone at the end of this statement, and the file then holds 2
        // without a flush.
        EXPECT_EQ(CookieJar().cookieNum(), 1u);
        EXPECT_EQ(support::readFile(numberFile()), "2");
        EXPECT_NE(log.take().find(" WARNING!!! UNABLE TO FIND COOKIE NUMBER FILE\n in the current directory or (" +
                                  std::string(toUTF8(numberFile()).view()) + ")\n"),
                  std::string::npos);
    }
}

TEST(CookieJar, StartsAgainAtZeroAfterTheLargestNumber)
{
    support::writeFile(numberFile(), "1679615");
    CookieJar jar;
    support::CapturedLog log;
    EXPECT_EQ(jar.cookieNum(), 1'679'615u);
    EXPECT_EQ(log.take(), "CookieJar::cookieNum() : next Cookie number is too big! ...setting to zero\n");
    EXPECT_EQ(jar.cookieNum(), 0u);
    jar.flush();
    EXPECT_EQ(support::readFile(numberFile()), "1");
}

TEST(CookieJar, WarnsOfAFailedWriteAndTriesAgain)
{
    for (FileOperation fault : {FileOperation::open, FileOperation::write, FileOperation::close}) {
        support::writeFile(numberFile(), "1233");
        CookieJar jar;
        jar.cookieNum();

        support::CapturedLog log;
        support::FailingFiles files;
        files.failAll(fault);
        jar.flush();
        EXPECT_NE(log.take().find("UNABLE TO UPDATE COOKIE NUMBER FILE"), std::string::npos);
        Log("so that the next warning is no repeat\n");

        files.failNone();
        // The failed write must leave the number marked as unsaved, or this flush, with no new
        // draw before it, would write nothing.
        jar.flush();
        EXPECT_EQ(support::readFile(numberFile()), "1234");
    }
}

TEST(CookieJar, KeepsTheOldNumberOrTheNewOneWhateverWriteFails)
{
    // Each round fails a later file operation. The loop ends with the first flush that meets no
    // failure, when each operation it needs has failed once.
    for (unsigned n = 1;; ++n) {
        SCOPED_TRACE(n);
        support::writeFile(numberFile(), "1233");
        CookieJar jar;
        jar.cookieNum();

        support::CapturedLog log;
        support::FailingFiles files;
        files.failNth(n);
        jar.flush();
        unsigned const faults = files.failures();
        files.failNone();

        std::string const stored = support::readFile(numberFile());
        EXPECT_TRUE(stored == "1233" || stored == "1234") << stored;
        // The warning must appear exactly when the old number is still in the file.
        EXPECT_EQ(stored == "1234", log.take().find("UNABLE TO UPDATE") == std::string::npos);
        Log("so that the next warning is no repeat\n");
        if (faults == 0)
            break;
    }
}

TEST(CookieJar, UsesNoNumberForARefusedRequestOrAUUID)
{
    support::writeFile(numberFile(), "5");
    CookieJar& jar = CookieJar::instance();
    for (auto const& [letter, subType] : {std::pair('I', 0), {'i', 0}, {'Z', 0}, {'S', 36}, {'s', 36}, {'S', -1}})
        EXPECT_FALSE(draw(jar, CookieType{letter}, subType).valid()) << letter << subType;

    jar.setDefaultCookieVersion(Cookie::eVersion::uuid);
    Cookie const cookie = newCookie(CookieType::audio, 36);
    EXPECT_EQ(cookie.version(), Cookie::eVersion::uuid);
    EXPECT_TRUE(cookie.asString(true).startsWith("S36-"));
    EXPECT_NE(cookie, newCookie(CookieType::audio, 36));
    EXPECT_FALSE(newCookie(CookieType::invalid, 0).valid());

    // Still 5, so neither the refusals nor the UUID cookies used up a number.
    EXPECT_EQ(draw(jar, CookieType::audio, Cookie::kDefaultSubType).number(), 5u);
}

TEST(CookieJar, CarriesTheNumberOfANewAccountIntoTheNextRun)
{
    // The statement runs in a child process, where std::exit destroys static objects and so lets
    // the shared jar save its next number. The exit code 1 is the number drawn there. The parent
    // has not used its own jar yet, so it goes on with 2.
    EXPECT_EXIT(std::exit(static_cast<int>(newContainerCookie().number())), testing::ExitedWithCode(1), "");
    EXPECT_EQ(newContainerCookie(), Cookie(CookieType::container, 2, 0, Cookie::kUnknownMachine));
}

}  // namespace
