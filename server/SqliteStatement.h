#pragma once
// A prepared statement with positional parameters (1-based), finalised on destruction.
#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3_stmt;

namespace devserver {

class SqliteDb;

class SqliteStatement {
public:
    SqliteStatement(SqliteDb& db, const char* sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // False when the SQL did not prepare; every later call then fails too.
    bool Ok() const { return stmt_ != nullptr; }

    SqliteStatement& Bind(int index, std::string_view text);
    SqliteStatement& Bind(int index, std::int64_t value);
    SqliteStatement& Bind(int index, int value) { return Bind(index, static_cast<std::int64_t>(value)); }
    SqliteStatement& Bind(int index, double value);
    SqliteStatement& BindNull(int index);

    // One step: true while a row is available. After false, Done() tells completion from error.
    bool Step();
    // True when the last Step() completed the statement (no error).
    bool Done() const { return done_; }
    // Runs a statement that returns no rows; true on success.
    bool Run();
    // True when the last failure was a UNIQUE / PRIMARY KEY conflict.
    bool WasConstraintViolation() const { return constraint_; }

    std::string Text(int column) const;
    std::int64_t Int(int column) const;
    double Real(int column) const;
    bool IsNull(int column) const;

private:
    sqlite3_stmt* stmt_ = nullptr;
    bool bindFailed_ = false;
    bool done_ = false;
    bool constraint_ = false;
};

}  // namespace devserver
