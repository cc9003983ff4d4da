/*
 * Checks the shell service against the sandboxed home folder and the C library: where its folders
 * are and which it creates, the account name, the clipboard, message boxes and the settings
 * stores. The services are shared by the whole process, so the clipboard test expects that no text
 * was set before it.
 */
#include "ruv/platform/os/NativePath.h"
#include "ruv/platform/os/OS.h"
#include "ruv/platform/os/iShell.h"
#include "tests/support/Sandbox.h"
#include "tests/support/Test.h"

#include <pwd.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using enum iShell::eFolderLocation;

std::string folder(iShell::eFolderLocation location)
{
    return toNativePath(OS().shell().getFolderLocation(location));
}

TEST(Shell, MakesTheFoldersThatTheLibraryWritesTo)
{
    for (auto const location : {desktop, home, sharedData, music, pictures, videos, downloads})
        EXPECT_TRUE(folder(location).ends_with('/'));
    // Must come before the loop below: asking for those first folders creates nothing, while
    // asking for userData and localState does.
    EXPECT_TRUE(fs::is_empty(support::homeFolder()));

    for (auto const location : {userData, localState}) {
        EXPECT_TRUE(folder(location).starts_with(folder(home)) && folder(location).ends_with('/'));
        EXPECT_EQ(fs::status(folder(location)).permissions(), fs::perms::owner_all);
    }
}

TEST(Shell, FindsTheSharedDataBesideTheLibrary)
{
    // Moves away from the start folder, so a path worked out from the working folder would fail.
    fs::current_path(support::scratchFolder());
    EXPECT_TRUE(folder(sharedData).ends_with("/share/"));
    // The trailing slash makes the first parent_path() only drop that slash: "x/share/" gives
    // "x/share", then "x", and so "x/lib/libruvmisc.so".
    EXPECT_TRUE(fs::exists(fs::path(folder(sharedData)).parent_path().parent_path() / "lib/libruvmisc.so"));
}

TEST(Shell, NamesTheAccountThatTheProcessRunsAs)
{
    passwd const* const account = getpwuid(geteuid());
    // A user id without an account entry is shown as its number.
    EXPECT_EQ(toNativePath(OS().shell().getUserName()), account ? account->pw_name : std::to_string(geteuid()));
}

TEST(Shell, KeepsTheLastClipboardText)
{
    EXPECT_TRUE(OS().shell().getClipboardText().empty());
    EXPECT_TRUE(OS().shell().setClipboardText(L"Sc\u00E8ne 1"));
    EXPECT_EQ(OS().shell().getClipboardText(), L"Sc\u00E8ne 1");
}

TEST(Shell, WritesAMessageBoxToStandardError)
{
    testing::internal::CaptureStderr();
    // The "%s" must come out as it is, so the text can't be used as a format.
    OS().shell().messageBox(L"Title", L"100%s d\u00E9j\u00E0", iShell::eButtons::ok, iShell::eIcon::error);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Title: 100%s d\u00E9j\u00E0\n");
}

TEST(Shell, HasOneSettingsStoreForEachScope)
{
    OS().shell().getSettings(iSettings::eType::user)->set("name", "mine", "");
    EXPECT_EQ(OS().shell().getSettings(iSettings::eType::user)->get("name", "none", ""), "mine");
    // The global scope must not see the user's value.
    EXPECT_EQ(OS().shell().getSettings(iSettings::eType::global)->get("name", "none", ""), "none");
    EXPECT_TRUE(fs::exists(support::homeFolder() / ".config/Quorivex/user-settings.db"));
}

}  // namespace
