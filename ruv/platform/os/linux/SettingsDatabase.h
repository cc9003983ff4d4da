#pragma once

#include <functional>
#include <memory>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace Qv::Platform {

/// The SQLite file behind a `SettingsStore`: one row for each setting, and one transaction for each change, so that
/// several processes can share it. A file that is damaged, or a database that holds other tables, is left byte for byte
/// as it is. One thread at a time, but for `readAll`.
class SettingsDatabase {
public:
    using Visitor = std::function<void(char const* section, char const* name, char const* value)>;

    enum class eRead : int {
        done = 0,    ///< Every setting that could be read was visited; none for a file that can't be read.
        locked = 1,  ///< Another process held the file for the whole wait. Nothing was visited.
    };

    /// Touches nothing yet.
    explicit SettingsDatabase(std::string path) : path_(std::move(path)) {}

    /// Visits every setting that can be read. Makes no file. Any thread may call it at any time: it reads through a
    /// connection of its own. Without `waitForLock`, a lock held by another process is reported at once.
    [[nodiscard]] eRead readAll(Visitor const& visit, bool waitForLock) const;

    /// True once the change is committed. Makes the file, readable by the user alone, and its folder.
    [[nodiscard]] bool write(char const* section, char const* name, char const* value);

    /// True once the change is committed. Makes no file.
    [[nodiscard]] bool erase(char const* section, char const* name);

private:
    struct Closer {
        void operator()(sqlite3* connection) const noexcept;
        void operator()(sqlite3_stmt* statement) const noexcept;
    };
    using Connection = std::unique_ptr<sqlite3, Closer>;
    using Statement = std::unique_ptr<sqlite3_stmt, Closer>;

    static Connection open(std::string const& name, int flags, bool waitForLock = true);
    static Statement prepare(Connection const& connection, char const* sql);
    static int readRows(Connection const& connection, Visitor const& visit);

    bool isMissing() const;
    void createFile();
    bool connect();
    bool change(char const* sql, std::initializer_list<char const*> parameters);

    std::string path_;
    Connection connection_;  // Null until the file could be opened and set up.
};

}  // namespace Qv::Platform
