/*
 * Exercises the SQLite settings store on a real file in a scratch folder. Child processes and
 * threads stand in for other programs that write, die or hold the file locked. The tests read back
 * through a second store to see what reached the file, and through the same store to see what it
 * remembers. The rule behind many of them is that a failed save reports notSaved but keeps the
 * value in memory, and that a file the store can't use is left as it was.
 */
#include "ruv/platform/os/linux/SettingsStore.h"

#include "tests/support/Sandbox.h"
#include "tests/support/Test.h"
#include "tests/support/WholeFile.h"

#include <csignal>
#include <thread>

#include <sqlite3.h>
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
    // Opens a store of its own, so the pairs come from the file and not from the memory of the
    // store under test.
    Pairs stored(char const* section) const
    {
        Pairs pairs;
        SettingsStore(path).list(pairs, section);
        return pairs;
    }

    // The folder "new" doesn't exist yet, so the store has to make it. The characters %, # and ?
    // have a meaning in SQLite's URI file names and must be taken literally here.
    WispenString<wchar_t> const path = support::scratchPath(L"new/100% #1?/settings.db");
    fs::path const file = support::scratchFolder() / "new/100% #1?/settings.db";
};

/// Whether every key was saved and read back.
bool writeKeys(iSettings& store, int writer)
{
    bool sound = true;
    for (int i = 0; i < kKeysPerWriter; ++i) {
        std::string const key = std::to_string(writer) + '.' + std::to_string(i);
        // `sound` stands last so that the remaining keys are still written after a failure.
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
    // Stays -1 if waitpid fails, which no caller mistakes for a clean exit with 0.
    int status = -1;
    waitpid(child, &status, 0);
    return status;
}

/// Runs the statements on a connection of its own, and tells whether all went well.
bool runSQL(std::string const& file, char const* statements, sqlite3** kept = nullptr)
{
    sqlite3* connection = nullptr;
    bool const sound = sqlite3_open(file.c_str(), &connection) == SQLITE_OK &&
                       sqlite3_exec(connection, statements, nullptr, nullptr, nullptr) == SQLITE_OK;
    // A caller that passes `kept` takes over the connection and must close it, even after a
    // failure, since SQLite can hand out a handle with an error.
    if (kept)
        *kept = connection;
    else
        sqlite3_close(connection);
    return sound;
}

/// Another process that commits a change and then keeps the file to itself, until it is told to let go.
class LockingProcess {
public:
    LockingProcess(std::string const& file, char const* change)
    {
        // Both pipes must exist before the fork, so that parent and child share them.
        EXPECT_EQ(pipe(ready_), 0);
        EXPECT_EQ(pipe(release_), 0);
        child_ = inChildProcess([&] {
            sqlite3* connection = nullptr;
            // In this mode SQLite holds on to its lock after the commit, until the connection
            // closes.
            std::string const statements = std::string("PRAGMA locking_mode = EXCLUSIVE;") + change;
            char const answer = runSQL(file, statements.c_str(), &connection) ? 'y' : 'n';
            char go = 0;
            // Reports that the change is committed, then blocks until letGo() sends its byte.
            bool const told = write(ready_[1], &answer, 1) == 1 && read(release_[0], &go, 1) == 1;
            return sqlite3_close(connection) == SQLITE_OK && told;
        });
        char answer = 0;
        // Waits for the child's report, so the file is locked by the time the constructor returns.
        EXPECT_EQ(read(ready_[0], &answer, 1), 1);
        EXPECT_EQ(answer, 'y');
    }

    ~LockingProcess() { letGo(); }

    void letGo()
    {
        // Lets the destructor run after an explicit letGo(): the first call sets child_ to 0, and
        // the second does nothing.
        if (child_ <= 0)
            return;
        EXPECT_EQ(write(release_[1], "g", 1), 1);
        EXPECT_EQ(statusOf(std::exchange(child_, 0)), 0);
        for (int const end : {ready_[0], ready_[1], release_[0], release_[1]})
            close(end);
    }

private:
    int ready_[2] = {-1, -1};
    int release_[2] = {-1, -1};
    pid_t child_ = 0;
};

TEST_F(SettingsStoreTest, MakesAPrivateFileAtTheFirstWriteAndNoSooner)
{
    SettingsStore store(path);
    // Starts with a pair in it to show that list() empties its output even when there is no file.
    Pairs pairs{{"left", "over"}};
    EXPECT_EQ(store.get("name", "fallback", ""), "fallback");
    EXPECT_FALSE(store.list(pairs, ""));
    EXPECT_TRUE(pairs.empty());
    EXPECT_EQ(store.remove("name", ""), ok);
    EXPECT_TRUE(fs::is_empty(support::scratchFolder()));

    ASSERT_EQ(store.set("name", "value", ""), ok);
    // The store is still open, so any side files that SQLite keeps next to the database are
    // checked as well.
    for (auto const& entry : fs::directory_iterator(file.parent_path()))
        EXPECT_EQ(entry.status().permissions(), fs::perms::owner_read | fs::perms::owner_write) << entry;
}

TEST_F(SettingsStoreTest, KeepsAnyBytesAndTellsCaseSectionsAndEmptyValuesApart)
{
    char const hostile[] = "\xFF'); DROP TABLE settings; --\n";
    // In the byte order in which list() is expected to give them: "N" is 0x4E, "n" is 0x6E and the
    // hostile name starts with 0xFF. "007" must stay text and not turn into 7.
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
        // The signal comes only after all keys were saved, with the store still open. If a key
        // failed, the child exits normally and WIFSIGNALED is false.
        return writeKeys(store, 0) && raise(SIGKILL) == 0;
    }));
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(stored("").size(), kKeysPerWriter);
}

TEST_F(SettingsStoreTest, KeepsTheKeysOfProcessesThatWriteAtOnce)
{
    std::vector<pid_t> writers;
    for (int writer = 0; writer < 4; ++writer) {
        // Capturing `writer` by reference is fine, because each child has its own copy of the
        // memory from the moment of the fork.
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
    // Both threads share one store object, and their prefixes 1 and 2 keep the keys apart, so 100
    // must remain.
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
    // The temporary store ends with this statement. A "-wal" file left behind would be in the way
    // of the folder made next.
    SettingsStore(path).set("name", "old", "");
    fs::create_directory(file.native() + "-wal");  // Unlike a read-only folder, this stops the administrator too.

    SettingsStore store(path);
    EXPECT_EQ(store.get("name", "", ""), "old");
    EXPECT_EQ(store.set("name", "new", ""), notSaved);

    fs::remove(file.native() + "-wal");
    // The same store object must save again once the obstacle is gone, without being reopened.
    EXPECT_EQ(store.set("name", "newer", ""), ok);
}

TEST_F(SettingsStoreTest, NeverAnswersWithAnOlderValueThanAnotherProcessCommittedAndHoldsLocked)
{
    ASSERT_EQ(SettingsStore(path).set("name", "old", ""), ok);
    LockingProcess other(file, "UPDATE settings SET value = 'new' WHERE name = 'name'");

    SettingsStore store(path);
    // The committed value can't be read while the lock is held, so the fallback is right and "old"
    // would be wrong.
    EXPECT_EQ(store.get("name", "unread", ""), "unread");
    EXPECT_EQ(store.set("mine", "kept", ""), notSaved);

    other.letGo();
    EXPECT_EQ(store.get("name", "unread", ""), "new");
    // Written while the file was locked, this value must outlast the reading of the other
    // process's change.
    EXPECT_EQ(store.get("mine", "", ""), "kept");
}

TEST_F(SettingsStoreTest, LeavesADatabaseWithOtherTablesByteForByte)
{
    fs::create_directories(file.parent_path());
    ASSERT_TRUE(runSQL(file, "CREATE TABLE notes (text TEXT); INSERT INTO notes VALUES ('mine')"));
    std::string const before = support::readFile(path);

    SettingsStore store(path);
    EXPECT_EQ(store.set("name", "value", ""), notSaved);
    EXPECT_EQ(store.get("name", "", ""), "value");
    EXPECT_TRUE(support::readFile(path) == before);
    // Only the database itself may be there: no side file was left next to it.
    EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), fs::directory_iterator()), 1);
}

TEST_F(SettingsStoreTest, StartsANewFileWhenItsOwnIsDeleted)
{
    SettingsStore store(path);
    store.set("before", "1", "");
    // Linux lets an open file be deleted and still written to, so the store has to notice that its
    // path is gone, or "after" would vanish with the old file.
    fs::remove_all(file.parent_path());
    EXPECT_EQ(store.set("after", "2", ""), ok);
    EXPECT_EQ(stored(""), (Pairs{{"after", "2"}}));
}

}  // namespace
