#include "ruv/platform/os/linux/SettingsDatabase.h"

#include "ruv/platform/os/NativePath.h"
#include "ruv/platform/os/linux/UserFolders.h"

#include <cerrno>
#include <chrono>

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Qv::Platform {
namespace {

/// How long another process may keep the file locked before an operation fails.
constexpr std::chrono::milliseconds kLockTimeOut{10'000};
constexpr int kRetryPauseMs = 2;

// With a write-ahead log, a commit survives the death of the process without waiting for the disk.
constexpr char kSetUp[] = "PRAGMA journal_mode = WAL;"
                          "PRAGMA synchronous = NORMAL;"
                          "CREATE TABLE IF NOT EXISTS settings (section TEXT NOT NULL, name TEXT NOT NULL,"
                          " value TEXT NOT NULL, PRIMARY KEY (section, name)) WITHOUT ROWID";
constexpr char kSelectAll[] = "SELECT section, name, value FROM settings";
constexpr char kWrite[] = "INSERT OR REPLACE INTO settings (section, name, value) VALUES (?, ?, ?)";
constexpr char kErase[] = "DELETE FROM settings WHERE section = ? AND name = ?";

/// SQLite doesn't wait for the lock when two processes turn on the write-ahead log at once, so this does.
bool setUp(sqlite3* connection)
{
    auto const deadline = std::chrono::steady_clock::now() + kLockTimeOut;
    for (;;) {
        int const result = sqlite3_exec(connection, kSetUp, nullptr, nullptr, nullptr);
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

void SettingsDatabase::readAll(Visitor const& visit)
{
    if (isMissing())
        return;
    if (connect())
        readRows(connection_, visit);
    else if (auto const readOnly = open(immutableURI(path_), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI))
        readRows(readOnly, visit);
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

SettingsDatabase::Connection SettingsDatabase::open(std::string const& name, int flags)
{
    sqlite3* handle = nullptr;
    int const result = sqlite3_open_v2(name.c_str(), &handle, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    Connection connection(handle);
    if (result != SQLITE_OK)
        return nullptr;
    sqlite3_busy_timeout(handle, static_cast<int>(kLockTimeOut.count()));
    return connection;
}

SettingsDatabase::Statement SettingsDatabase::prepare(Connection const& connection, char const* sql)
{
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(connection.get(), sql, -1, &statement, nullptr);
    return Statement(statement);
}

void SettingsDatabase::readRows(Connection const& connection, Visitor const& visit)
{
    Statement const rows = prepare(connection, kSelectAll);
    while (rows && sqlite3_step(rows.get()) == SQLITE_ROW)
        visit(textIn(rows.get(), 0), textIn(rows.get(), 1), textIn(rows.get(), 2));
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
