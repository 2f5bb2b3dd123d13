/*
 * Wraps one sqlite3 connection: Open creates the file when needed, and statements and transactions
 * share that one handle, so Changes and LastError speak of whatever ran on it last.
 */
#include "server/SqliteDb.h"

#include "server/SqliteStatement.h"

#include <sqlite3.h>

namespace devserver {

std::unique_ptr<SqliteDb> SqliteDb::Open(const std::string& path, std::string& error) {
    sqlite3* db = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
    const int rc = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        // Must come before the close, since the message belongs to the handle; without a handle,
        // the code alone gives the text.
        error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close(db);
        return nullptr;
    }
    // A BEGIN IMMEDIATE that meets another writer's lock retries for up to 2 seconds before it
    // fails.
    sqlite3_busy_timeout(db, 2000);
    return std::unique_ptr<SqliteDb>(new SqliteDb(db));
}

// Statements must be destroyed first: sqlite3_close refuses with SQLITE_BUSY while one is not
// finalised.
SqliteDb::~SqliteDb() { sqlite3_close(db_); }

bool SqliteDb::Exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

std::unique_ptr<StoreQuery> SqliteDb::Prepare(const char* sql) { return std::make_unique<SqliteStatement>(*this, sql); }

int SqliteDb::Changes() const { return sqlite3_changes(db_); }

std::string SqliteDb::LastError() const { return sqlite3_errmsg(db_); }

}  // namespace devserver
