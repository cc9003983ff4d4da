#include "ruv/platform/os/linux/SettingsStore.h"

#include "tests/support/Sandbox.h"
#include "tests/support/Test.h"
#include "tests/support/WholeFile.h"

#include <csignal>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using Qv::Platform::SettingsStore;
using Pairs = StdVector<iSettings::NameValuePair>;
using enum iSettings::eResult;

constexpr int kKeysPerWriter = 50;

class SettingsStoreTest : public testing::Test {
protected:
    Pairs stored(char const* section) const
    {
        Pairs pairs;
        SettingsStore(path).list(pairs, section);
        return pairs;
    }

    WispenString<wchar_t> const path = support::scratchPath(L"new/100% #1?/settings.db");
    fs::path const file = support::scratchFolder() / "new/100% #1?/settings.db";
};

/// Whether every key was saved and read back.
bool writeKeys(iSettings& store, int writer)
{
    bool sound = true;
    for (int i = 0; i < kKeysPerWriter; ++i) {
        std::string const key = std::to_string(writer) + '.' + std::to_string(i);
        sound = store.set(key.c_str(), "x", "") == ok && store.get(key.c_str(), "", "") == "x" && sound;
    }
    return sound;
}

/// Ends the child without unwinding, with the status 0 when `work` gives true.
template <class Work>
pid_t inChildProcess(Work work)
{
    pid_t const child = fork();
    if (child == 0)
        _exit(work() ? 0 : 1);
    return child;
}

int statusOf(pid_t child)
{
    int status = -1;
    waitpid(child, &status, 0);
    return status;
}

TEST_F(SettingsStoreTest, MakesAPrivateFileAtTheFirstWriteAndNoSooner)
{
    SettingsStore store(path);
    Pairs pairs{{"left", "over"}};
    EXPECT_EQ(store.get("name", "fallback", ""), "fallback");
    EXPECT_FALSE(store.list(pairs, ""));
    EXPECT_TRUE(pairs.empty());
    EXPECT_EQ(store.remove("name", ""), ok);
    EXPECT_TRUE(fs::is_empty(support::scratchFolder()));

    ASSERT_EQ(store.set("name", "value", ""), ok);
    for (auto const& entry : fs::directory_iterator(file.parent_path()))
        EXPECT_EQ(entry.status().permissions(), fs::perms::owner_read | fs::perms::owner_write) << entry;
}

TEST_F(SettingsStoreTest, KeepsAnyBytesAndTellsCaseSectionsAndEmptyValuesApart)
{
    char const hostile[] = "\xFF'); DROP TABLE settings; --\n";
    Pairs const settings{{"", "unnamed"}, {"Name", "007"}, {"name", ""}, {hostile, hostile}};
    SettingsStore store(path);
    store.set("Name", "replaced", "A\\B");
    store.set("gone", "soon", "A\\B");
    for (auto const& [name, value] : settings)
        EXPECT_EQ(store.set(name.c_str(), value.c_str(), "A\\B"), ok);
    store.set("gone", "elsewhere", "a\\b");
    EXPECT_EQ(store.remove("gone", "A\\B"), ok);

    EXPECT_EQ(store.get("name", "fallback", "A\\B"), "");
    EXPECT_EQ(store.get("gone", "fallback", "A\\B"), "fallback");
    EXPECT_EQ(stored("A\\B"), settings);
    EXPECT_EQ(stored("a\\b"), (Pairs{{"gone", "elsewhere"}}));
}

TEST_F(SettingsStoreTest, SurvivesAKilledWriter)
{
    int const status = statusOf(inChildProcess([&] {
        SettingsStore store(path);
        return writeKeys(store, 0) && raise(SIGKILL) == 0;
    }));
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(stored("").size(), kKeysPerWriter);
}

TEST_F(SettingsStoreTest, KeepsTheKeysOfProcessesThatWriteAtOnce)
{
    std::vector<pid_t> writers;
    for (int writer = 0; writer < 4; ++writer) {
        writers.push_back(inChildProcess([&] {
            SettingsStore store(path);
            return writeKeys(store, writer);
        }));
    }
    for (pid_t const writer : writers)
        EXPECT_EQ(statusOf(writer), 0);
    EXPECT_EQ(stored("").size(), writers.size() * kKeysPerWriter);
}

TEST_F(SettingsStoreTest, KeepsTheKeysOfThreadsThatWriteAtOnce)
{
    SettingsStore store(path);
    std::thread other([&] { EXPECT_TRUE(writeKeys(store, 1)); });
    EXPECT_TRUE(writeKeys(store, 2));
    other.join();
    EXPECT_EQ(stored("").size(), 2 * kKeysPerWriter);
}

TEST_F(SettingsStoreTest, RunsOnFromMemoryAndLeavesADamagedFileAlone)
{
    std::string const rubbish(5000, 'x');
    support::writeFile(path, rubbish);

    SettingsStore store(path);
    EXPECT_EQ(store.set("name", "value", ""), notSaved);
    EXPECT_EQ(store.get("name", "", ""), "value");
    EXPECT_EQ(store.remove("name", ""), notSaved);
    EXPECT_TRUE(support::readFile(path) == rubbish);
}

TEST_F(SettingsStoreTest, StillReadsAStoreThatCannotBeWritten)
{
    SettingsStore(path).set("name", "old", "");
    fs::create_directory(file.native() + "-wal");  // Unlike a read-only folder, this stops the administrator too.

    SettingsStore store(path);
    EXPECT_EQ(store.get("name", "", ""), "old");
    EXPECT_EQ(store.set("name", "new", ""), notSaved);

    fs::remove(file.native() + "-wal");
    EXPECT_EQ(store.set("name", "newer", ""), ok);
}

TEST_F(SettingsStoreTest, StartsANewFileWhenItsOwnIsDeleted)
{
    SettingsStore store(path);
    store.set("before", "1", "");
    fs::remove_all(file.parent_path());
    EXPECT_EQ(store.set("after", "2", ""), ok);
    EXPECT_EQ(stored(""), (Pairs{{"after", "2"}}));
}

}  // namespace
