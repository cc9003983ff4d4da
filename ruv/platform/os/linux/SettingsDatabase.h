#pragma once

#include "ruv/platform/base/Export.h"

#include <functional>
#include <memory>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace Qv::Platform {

/// The SQLite file behind a `SettingsStore`: one row for each setting, and one transaction for each change, so that
/// several processes can share it. A file that is damaged is left as it is. One thread at a time.
class SettingsDatabase {
public:
    using Visitor = std::function<void(char const* section, char const* name, char const* value)>;

    /// Touches nothing yet.
    explicit SettingsDatabase(std::string path) : path_(std::move(path)) {}

    /// Visits every setting that can be read. Makes no file.
    void readAll(Visitor const& visit);

    /// True once the change is committed. Makes the file, readable by the user alone, and its folder.
    [[nodiscard]] bool write(char const* section, char const* name, char const* value);

    /// True once the change is committed. Makes no file.
    [[nodiscard]] bool erase(char const* section, char const* name);

private:
    struct RUV_TEST_EXPORT Closer {
        void operator()(sqlite3* connection) const noexcept;
        void operator()(sqlite3_stmt* statement) const noexcept;
    };
    using Connection = std::unique_ptr<sqlite3, Closer>;
    using Statement = std::unique_ptr<sqlite3_stmt, Closer>;

    static Connection open(std::string const& name, int flags);
    static Statement prepare(Connection const& connection, char const* sql);
    static void readRows(Connection const& connection, Visitor const& visit);

    bool isMissing() const;
    void createFile();
    bool connect();
    bool change(char const* sql, std::initializer_list<char const*> parameters);

    std::string path_;
    Connection connection_;  // Null until the file could be opened and set up.
};

}  // namespace Qv::Platform
