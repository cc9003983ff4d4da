/*
 * Checks how startup messages are saved, listed, marked as read and expired. A message lives in a
 * folder named after its uid, as JSON in metadata.txt. Listing also cleans up: it deletes what is
 * invalid or expired, so the tests put files in place first and look at the disk afterwards. Since
 * the uid becomes part of a path, one test tries uids that would lead elsewhere.
 */
#include "ruv/misc/config/StartupMessage.h"

#include "ruv/misc/files/FileFunctions.h"
#include "ruv/misc/media/DateTexts.h"
#include "ruv/misc/persist/JSONParser.h"
#include "ruv/platform/base/Application.h"
#include "ruv/platform/base/TextEncoding.h"
#include "ruv/platform/base/VersionLabel.h"
#include "tests/support/Sandbox.h"
#include "tests/support/Test.h"
#include "tests/support/WholeFile.h"

#include <cstdlib>
#include <ctime>

namespace {

using Text = WispenString<wchar_t>;

StartupMessage messageWithUid(Text const& uid)
{
    StartupMessage message;
    message.uid = uid;
    return message;
}

// Returns the full path, so that a test can check later whether the file is still there.
Text putInStore(Text const& file, std::string_view contents)
{
    return support::writeFile(StartupMessage::location(file), contents);
}

TEST(StartupMessage, IsSavedAsOneLineThatNamesTheRunningBuild)
{
    // The keys are read regardless of case: "uid" here is written back as "UID".
    StartupMessage const message(JSON::parse(
        R"({"uid":"u","title":"Café","description":"d","image":"i","expiry":"2999","presentation":"once"})"));
    EXPECT_FALSE(message.asJSON().contains(L"Build"));
    // Saving fills in the build of a const message, so that field has to be changeable through
    // const. Until then the JSON has no Build entry.
    message.save(support::scratchPath(L"new"));

    EXPECT_EQ(message.build, Qv::getVersionLabel());
    EXPECT_EQ(support::readFile(support::scratchPath(L"new/u/metadata.txt")),
              R"({"Title" : "Café","Description" : "d","Image" : "i","UID" : "u","Expiry" : "2999",)"
              R"("Presentation" : "once","Build" : ")" +
                  std::string(toUTF8(message.build).view()) + R"("})");

    message.build = L"other";
    // The trip through JSON replaces "other" with the label of the running build.
    EXPECT_EQ(StartupMessage(JSON::parse(message.asJSON())).build, Qv::getVersionLabel());
    // Without a uid nothing is taken over, not even the title.
    EXPECT_EQ(StartupMessage(JSON::parse(R"({"Title":"no uid"})")).title, L"");
}

TEST(StartupMessage, StaysInTheStoreUntilItIsReadOrCleared)
{
    EXPECT_TRUE(StartupMessage::getMessages().empty());
    EXPECT_FALSE(StartupMessage::exists(L"a"));
    // Two dots inside a uid are allowed; they matter only as a whole folder name.
    StartupMessage first = messageWithUid(L"a"), second = messageWithUid(L"b..c");
    second.description = L"Two\r\n\"lines\" \\";
    first.save();
    second.save();
    Text const image = putInStore(L"a/image", "x");

    // Marking as read removes the image and takes the message off the list, but the uid still
    // counts as existing.
    first.markAsRead();
    EXPECT_FALSE(fileExists(image));
    EXPECT_TRUE(StartupMessage::exists(L"a"));
    auto const messages = StartupMessage::getMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].description, second.description);

    StartupMessage::clearAll();
    EXPECT_TRUE(StartupMessage::getMessages().empty());
}

TEST(StartupMessage, ListingDeletesWhatIsInvalidOrExpiredAndNothingElse)
{
    // Dropped in turn for unreadable JSON, a missing uid, a past expiry, another build and a uid
    // with a path in it. The image beside the broken metadata goes as well. The last uid points at
    // the folder "good", which must survive: the folder that holds the file is emptied, not the
    // one it names.
    Text const dropped[] = {
        putInStore(L"broken/metadata.txt", R"({"UID":)"),
        putInStore(L"broken/image.png", "x"),
        putInStore(L"nameless/metadata.txt", R"({"Title":"t"})"),
        putInStore(L"old/metadata.txt", R"({"UID":"old","Expiry":"2000-01-01T00:00:00"})"),
        putInStore(L"foreign/metadata.txt", R"({"UID":"foreign","Build":"X"})"),
        putInStore(L"climber/metadata.txt", R"({"UID":"../Messages/good"})"),
    };
    // The uid need not match its folder. A folder without metadata is left alone, and so is a
    // subfolder of one that is cleaned.
    Text const kept[] = {
        putInStore(L"good/metadata.txt", R"({"UID":"named otherwise"})"),
        putInStore(L"unrelated/image.png", "x"),
        putInStore(L"broken/inner/file", "x"),
    };

    auto const messages = StartupMessage::getMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].uid, L"named otherwise");
    for (Text const& file : dropped)
        EXPECT_FALSE(fileExists(file)) << file.c_str();
    for (Text const& file : kept)
        EXPECT_TRUE(fileExists(file)) << file.c_str();
}

TEST(StartupMessage, AUidCannotReachOutsideItsOwnFolder)
{
    Text const userData = Qv::Application::instance().getUserDataDir();
    std::vector<Text> bystanders;
    // One file in each place that the uids below could lead to.
    for (wchar_t const* folder : {L"", L"Preferences/", L"Messages/", L"Messages/a/", L"Messages/a/b/"})
        bystanders.push_back(support::writeFile(userData + folder + L"metadata.txt", "precious"));

    // The length is passed where the text holds a null character, since the literal would
    // otherwise end there.
    for (Text const& uid : {Text(L"../Preferences"), Text(L".."), Text(L"."), Text(L"/a"), Text(L"a/b"), Text(L"a\\b"),
                            Text(L"a\0b", 3), Text(L"\0", 1)}) {
        SCOPED_TRACE(testing::PrintToString(uid));
        StartupMessage const message = messageWithUid(uid);
        message.save();
        message.markAsRead();
        EXPECT_FALSE(StartupMessage::exists(uid));
        // The build is filled in on saving, so an empty one shows that save() gave up before that.
        EXPECT_EQ(message.build, L"");
    }
    StartupMessage().save();
    StartupMessage().markAsRead();

    for (Text const& file : bystanders)
        EXPECT_EQ(support::readFile(file), "precious");
}

TEST(StartupMessage, ExpiresByTheTextOfTheLocalTime)
{
    constexpr std::time_t kHour = 3600;
    // POSIX reverses the sign: EAST-5 is five hours ahead of UTC. Adding those hours to the UTC
    // time makes its formatted text read as local time.
    setenv("TZ", "EAST-5", 1);
    tzset();
    std::time_t const localNow = std::time(nullptr) + 5 * kHour;
    // Expiry is a comparison of texts. Today's date alone is a beginning of the current time and
    // so sorts before it, and the year 10000 sorts before any that starts with 2. A letter sorts
    // after the digits, and an empty expiry never comes.
    std::pair<Text, bool> const cases[] = {
        {L"", false},
        {toISO8601Date(localNow + kHour), false},
        {toISO8601Date(localNow - kHour), true},
        {toISO8601Date(localNow).substr(0, 10), true},
        {L"10000-01-01", true},
        {L"été", false},
    };
    for (auto const& [expiry, expired] : cases) {
        StartupMessage message;
        message.expiry = expiry;
        EXPECT_EQ(message.hasExpired(), expired) << expiry.c_str();
    }
}

TEST(StartupMessage, RecursUnlessPresentedExactlyOnce)
{
    StartupMessage message;
    // Any text but the exact lower-case "once" recurs, an empty one included.
    for (wchar_t const* presentation : {L"", L"Once", L"always"}) {
        message.presentation = presentation;
        EXPECT_TRUE(message.isRecurring());
    }
    message.presentation = L"once";
    EXPECT_FALSE(message.isRecurring());
}

}  // namespace
