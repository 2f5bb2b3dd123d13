/*
 * Runs one prepared SQLite statement: bind the parameters, step through the rows, read columns of
 * the current row. A failed prepare or bind is remembered in the object, so chained Bind calls
 * need no checks and the failure shows when Step or Run returns false.
 */
#include "server/SqliteStatement.h"

#include "server/SqliteDb.h"

#include <sqlite3.h>

namespace devserver {

SqliteStatement::SqliteStatement(SqliteDb& db, const char* sql) {
    if (sqlite3_prepare_v2(db.Handle(), sql, -1, &stmt_, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
    }
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(stmt_); }

SqliteStatement& SqliteStatement::Bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's string may go away before Step.
    if (!stmt_ || sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) !=
                      SQLITE_OK) {
        bindFailed_ = true;
    }
    return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, std::int64_t value) {
    if (!stmt_ || sqlite3_bind_int64(stmt_, index, value) != SQLITE_OK) bindFailed_ = true;
    return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, double value) {
    if (!stmt_ || sqlite3_bind_double(stmt_, index, value) != SQLITE_OK) bindFailed_ = true;
    return *this;
}

SqliteStatement& SqliteStatement::BindNull(int index) {
    if (!stmt_ || sqlite3_bind_null(stmt_, index) != SQLITE_OK) bindFailed_ = true;
    return *this;
}

bool SqliteStatement::Step() {
    done_ = false;
    constraint_ = false;
    if (!stmt_ || bindFailed_) return false;
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    done_ = rc == SQLITE_DONE;
    // The low byte is the primary code: an extended code such as 2067 (unique) gives 2067 & 0xff =
    // 19, SQLITE_CONSTRAINT.
    constraint_ = (rc & 0xff) == SQLITE_CONSTRAINT;
    return false;
}

bool SqliteStatement::Run() {
    while (Step()) {
    }
    return done_;
}

std::string SqliteStatement::Text(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    // The length is asked for after the text, since fetching the text may convert the value. SQL
    // NULL reads as an empty string; IsNull tells the two apart.
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column))) : std::string();
}

std::int64_t SqliteStatement::Int(int column) const { return sqlite3_column_int64(stmt_, column); }

double SqliteStatement::Real(int column) const { return sqlite3_column_double(stmt_, column); }

bool SqliteStatement::IsNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }

}  // namespace devserver
