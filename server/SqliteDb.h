#pragma once
// One SQLite connection, owned. Statements are prepared from it (SqliteStatement); every value
// reaches SQL through a bound parameter.
#include <memory>
#include <string>

struct sqlite3;

namespace devserver {

class SqliteDb {
public:
    // Opens (creating) the file; none with `error` set when that fails.
    static std::unique_ptr<SqliteDb> Open(const std::string& path, std::string& error);
    ~SqliteDb();
    SqliteDb(const SqliteDb&) = delete;
    SqliteDb& operator=(const SqliteDb&) = delete;

    // Runs fixed SQL text without parameters (schema, pragmas, transactions).
    bool Exec(const char* sql);
    // Rows changed by the last INSERT, UPDATE or DELETE.
    int Changes() const;
    // The connection's last error text.
    std::string LastError() const;
    sqlite3* Handle() const { return db_; }

private:
    explicit SqliteDb(sqlite3* db) : db_(db) {}
    sqlite3* db_ = nullptr;
};

}  // namespace devserver
