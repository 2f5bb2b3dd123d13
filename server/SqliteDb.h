#pragma once
// One SQLite connection, owned. Statements are prepared from it (SqliteStatement); every value
// reaches SQL through a bound parameter.
#include "server/StoreDb.h"

#include <memory>
#include <string>

struct sqlite3;

namespace devserver {

class SqliteDb : public StoreDb {
public:
    // Opens (creating) the file; none with `error` set when that fails.
    static std::unique_ptr<SqliteDb> Open(const std::string& path, std::string& error);
    ~SqliteDb() override;
    SqliteDb(const SqliteDb&) = delete;
    SqliteDb& operator=(const SqliteDb&) = delete;

    // Runs fixed SQL text without parameters (schema, pragmas, transactions).
    bool Exec(const char* sql) override;
    std::unique_ptr<StoreQuery> Prepare(const char* sql) override;
    // BEGIN IMMEDIATE: the file's write lock is taken at once.
    bool Begin() override { return Exec("BEGIN IMMEDIATE"); }
    bool Commit() override { return Exec("COMMIT"); }
    void Rollback() override { Exec("ROLLBACK"); }
    int Changes() const override;
    std::string LastError() const override;
    sqlite3* Handle() const { return db_; }

private:
    explicit SqliteDb(sqlite3* db) : db_(db) {}
    sqlite3* db_ = nullptr;
};

}  // namespace devserver
