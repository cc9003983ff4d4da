#include "ruv/platform/os/linux/SettingsDatabase.h"

#include "ruv/platform/os/NativePath.h"
#include "ruv/platform/os/linux/UserFolders.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <tuple>

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Qv::Platform {
namespace {

/// How long another process may keep the file locked before an operation fails.
constexpr std::chrono::milliseconds kLockTimeOut{10'000};
constexpr int kRetryPauseMs = 2;

constexpr char kTableName[] = "settings";
constexpr int kOtherSchema = -1;  // Not an SQLite result.
constexpr char kListSchema[] = "SELECT name FROM sqlite_master";

// With a write-ahead log, a commit survives the death of the process without waiting for the disk.
constexpr char kSetUp[] = "PRAGMA journal_mode = WAL;"
                          "PRAGMA synchronous = NORMAL;"
                          "CREATE TABLE IF NOT EXISTS settings (section TEXT NOT NULL, name TEXT NOT NULL,"
                          " value TEXT NOT NULL, PRIMARY KEY (section, name)) WITHOUT ROWID";
constexpr char kSelectAll[] = "SELECT section, name, value FROM settings";
constexpr char kWrite[] = "INSERT OR REPLACE INTO settings (section, name, value) VALUES (?, ?, ?)";
constexpr char kErase[] = "DELETE FROM settings WHERE section = ? AND name = ?";

bool isLockResult(int result)
{
    return (result & 0xFF) == SQLITE_BUSY || (result & 0xFF) == SQLITE_LOCKED;
}

/// SQLITE_OK when the file holds no table yet, or only the settings, and `kOtherSchema` when it holds others. Such a
/// file is then also kept from the checkpoint that closing the connection would make.
int checkSchema(sqlite3* connection)
{
    sqlite3_stmt* statement = nullptr;
    int result = sqlite3_prepare_v2(connection, kListSchema, -1, &statement, nullptr);
    bool ours = true;
    while (result == SQLITE_OK || result == SQLITE_ROW) {
        result = sqlite3_step(statement);
        if (result == SQLITE_ROW)
            ours =
                ours && std::strcmp(reinterpret_cast<char const*>(sqlite3_column_text(statement, 0)), kTableName) == 0;
    }
    sqlite3_finalize(statement);
    if (result != SQLITE_DONE)
        return result;
    if (ours)
        return SQLITE_OK;
    sqlite3_db_config(connection, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    return kOtherSchema;
}

/// SQLite doesn't wait for the lock when two processes turn on the write-ahead log at once, so this does.
bool setUp(sqlite3* connection)
{
    auto const deadline = std::chrono::steady_clock::now() + kLockTimeOut;
    for (;;) {
        int result = checkSchema(connection);
        if (result == SQLITE_OK)
            result = sqlite3_exec(connection, kSetUp, nullptr, nullptr, nullptr);
        if (result != SQLITE_BUSY || std::chrono::steady_clock::now() >= deadline)
            return result == SQLITE_OK;
        sqlite3_sleep(kRetryPauseMs);
    }
}

/// Names the file for reading without a lock or a log, neither of which can be made in a read-only folder.
std::string immutableURI(std::string const& path)
{
    std::string uri = "file://";
    for (char const byte : path) {
        if (byte == '%')
            uri += "%25";
        else if (byte == '?')
            uri += "%3F";
        else if (byte == '#')
            uri += "%23";
        else
            uri += byte;
    }
    return uri + "?immutable=1";
}

char const* textIn(sqlite3_stmt* row, int column)
{
    auto const* const text = reinterpret_cast<char const*>(sqlite3_column_text(row, column));
    return text ? text : "";
}

}  // namespace

void SettingsDatabase::Closer::operator()(sqlite3* connection) const noexcept
{
    sqlite3_close_v2(connection);
}

void SettingsDatabase::Closer::operator()(sqlite3_stmt* statement) const noexcept
{
    sqlite3_finalize(statement);
}

SettingsDatabase::eRead SettingsDatabase::readAll(Visitor const& visit, bool waitForLock) const
{
    if (isMissing() || path_.empty())
        return eRead::done;

    // Only a file that can't be opened for writing is read as below, without the log: a file that another process
    // keeps locked may hold its latest changes there.
    if (auto const connection = open(path_, SQLITE_OPEN_READWRITE, waitForLock)) {
        int const schema = checkSchema(connection.get());
        if (isLockResult(schema))
            return eRead::locked;
        if (schema == kOtherSchema)
            return eRead::done;
        if (schema == SQLITE_OK) {
            int const result = readRows(connection, visit);
            if (isLockResult(result))
                return eRead::locked;
            if (result == SQLITE_DONE)
                return eRead::done;
        }
    }
    if (auto const readOnly = open(immutableURI(path_), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI))
        std::ignore = readRows(readOnly, visit);
    return eRead::done;
}

bool SettingsDatabase::write(char const* section, char const* name, char const* value)
{
    if (isMissing())
        createFile();
    return change(kWrite, {section, name, value});
}

bool SettingsDatabase::erase(char const* section, char const* name)
{
    return isMissing() || change(kErase, {section, name});
}

SettingsDatabase::Connection SettingsDatabase::open(std::string const& name, int flags, bool waitForLock)
{
    sqlite3* handle = nullptr;
    int const result = sqlite3_open_v2(name.c_str(), &handle, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    Connection connection(handle);
    if (result != SQLITE_OK)
        return nullptr;
    sqlite3_busy_timeout(handle, waitForLock ? static_cast<int>(kLockTimeOut.count()) : 0);
    return connection;
}

SettingsDatabase::Statement SettingsDatabase::prepare(Connection const& connection, char const* sql)
{
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(connection.get(), sql, -1, &statement, nullptr);
    return Statement(statement);
}

/// Gives the result of the last step, SQLITE_DONE once every row was visited.
int SettingsDatabase::readRows(Connection const& connection, Visitor const& visit)
{
    Statement const rows = prepare(connection, kSelectAll);
    if (!rows)
        return sqlite3_errcode(connection.get());
    int result = SQLITE_ROW;
    while ((result = sqlite3_step(rows.get())) == SQLITE_ROW)
        visit(textIn(rows.get(), 0), textIn(rows.get(), 1), textIn(rows.get(), 2));
    return result;
}

bool SettingsDatabase::isMissing() const
{
    return access(path_.c_str(), F_OK) != 0 && errno == ENOENT;
}

/// Never opens a file that is already there: closing it would drop the locks that SQLite holds in this process. The log
/// files take their mode from this one.
void SettingsDatabase::createFile()
{
    connection_.reset();  // Its file was deleted, and what went there would be lost.
    ensureFolder(fromNativePath(path_.substr(0, path_.rfind('/') + 1)));
    int const descriptor = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (descriptor >= 0)
        close(descriptor);
}

bool SettingsDatabase::connect()
{
    // For an empty name, SQLite would make a temporary database.
    if (!connection_ && !path_.empty()) {
        Connection opened = open(path_, SQLITE_OPEN_READWRITE);
        if (opened && setUp(opened.get()))
            connection_ = std::move(opened);
    }
    return connection_ != nullptr;
}

bool SettingsDatabase::change(char const* sql, std::initializer_list<char const*> parameters)
{
    Statement const statement = connect() ? prepare(connection_, sql) : nullptr;
    if (!statement)
        return false;
    int index = 0;
    for (char const* const parameter : parameters) {
        if (sqlite3_bind_text(statement.get(), ++index, parameter, -1, SQLITE_STATIC) != SQLITE_OK)
            return false;
    }
    return sqlite3_step(statement.get()) == SQLITE_DONE;
}

}  // namespace Qv::Platform
