#pragma once
// A prepared statement with positional parameters (1-based), finalised on destruction.
#include "server/StoreDb.h"

#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3_stmt;

namespace devserver {

class SqliteDb;

class SqliteStatement : public StoreQuery {
public:
    SqliteStatement(SqliteDb& db, const char* sql);
    ~SqliteStatement() override;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // False when the SQL did not prepare; every later call then fails too.
    bool Ok() const { return stmt_ != nullptr; }

    SqliteStatement& Bind(int index, std::string_view text) override;
    SqliteStatement& Bind(int index, std::int64_t value) override;
    SqliteStatement& Bind(int index, int value) { return Bind(index, static_cast<std::int64_t>(value)); }
    SqliteStatement& Bind(int index, double value) override;
    SqliteStatement& BindNull(int index) override;

    // One step: true while a row is available. After false, Done() tells completion from error.
    bool Step() override;
    // True when the last Step() completed the statement (no error).
    bool Done() const override { return done_; }
    // Runs a statement that returns no rows; true on success.
    bool Run();
    // True when the last failure was a UNIQUE / PRIMARY KEY conflict.
    bool WasConstraintViolation() const override { return constraint_; }

    std::string Text(int column) const override;
    std::int64_t Int(int column) const override;
    double Real(int column) const override;
    bool IsNull(int column) const override;

private:
    sqlite3_stmt* stmt_ = nullptr;
    bool bindFailed_ = false;
    bool done_ = false;
    bool constraint_ = false;
};

}  // namespace devserver
