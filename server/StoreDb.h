#pragma once
// The database under ServerStore: an SQLite file (the default) or a PostgreSQL server, behind one
// small interface. Every value reaches SQL through a bound parameter (written ?1, ?2, ...).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace devserver {

// One prepared statement of a StoreDb.
class StoreQuery {
public:
    virtual ~StoreQuery() = default;
    virtual StoreQuery& Bind(int index, std::string_view text) = 0;
    virtual StoreQuery& Bind(int index, std::int64_t value) = 0;
    virtual StoreQuery& Bind(int index, double value) = 0;
    virtual StoreQuery& BindNull(int index) = 0;
    // One step: true while a row is available. After false, Done() tells completion from error.
    virtual bool Step() = 0;
    virtual bool Done() const = 0;
    // True when the last failure was a UNIQUE / PRIMARY KEY conflict.
    virtual bool WasConstraintViolation() const = 0;
    virtual std::string Text(int column) const = 0;
    virtual std::int64_t Int(int column) const = 0;
    virtual double Real(int column) const = 0;
    virtual bool IsNull(int column) const = 0;
};

class StoreDb {
public:
    virtual ~StoreDb() = default;
    // Runs fixed SQL text without parameters (schema, pragmas).
    virtual bool Exec(const char* sql) = 0;
    virtual std::unique_ptr<StoreQuery> Prepare(const char* sql) = 0;
    // A write transaction that excludes every other writer, in this process or another, until
    // it ends: check-then-write rules hold across server processes.
    virtual bool Begin() = 0;
    virtual bool Commit() = 0;
    virtual void Rollback() = 0;
    // Rows changed by the last INSERT, UPDATE or DELETE.
    virtual int Changes() const = 0;
    // The connection's last error text.
    virtual std::string LastError() const = 0;
};

// A statement of any StoreDb, used like a value: Statement st(db, "SELECT ..."); st.Bind(1, x).
class Statement {
public:
    Statement(StoreDb& db, const char* sql) : query_(db.Prepare(sql)) {}
    Statement& Bind(int index, std::string_view text) {
        query_->Bind(index, text);
        return *this;
    }
    Statement& Bind(int index, const std::string& text) { return Bind(index, std::string_view(text)); }
    Statement& Bind(int index, const char* text) { return Bind(index, std::string_view(text)); }
    Statement& Bind(int index, std::int64_t value) {
        query_->Bind(index, value);
        return *this;
    }
    Statement& Bind(int index, int value) { return Bind(index, static_cast<std::int64_t>(value)); }
    Statement& Bind(int index, double value) {
        query_->Bind(index, value);
        return *this;
    }
    Statement& BindNull(int index) {
        query_->BindNull(index);
        return *this;
    }
    bool Step() { return query_->Step(); }
    bool Done() const { return query_->Done(); }
    // Runs a statement that returns no rows; true on success.
    bool Run() {
        while (Step()) {
        }
        return Done();
    }
    bool WasConstraintViolation() const { return query_->WasConstraintViolation(); }
    std::string Text(int column) const { return query_->Text(column); }
    std::int64_t Int(int column) const { return query_->Int(column); }
    double Real(int column) const { return query_->Real(column); }
    bool IsNull(int column) const { return query_->IsNull(column); }

private:
    std::unique_ptr<StoreQuery> query_;
};

// BEGIN IMMEDIATE … COMMIT, rolled back unless committed.
class StoreTransaction {
public:
    explicit StoreTransaction(StoreDb& db) : db_(db), open_(db.Begin()) {}
    ~StoreTransaction() {
        if (open_) db_.Rollback();
    }
    StoreTransaction(const StoreTransaction&) = delete;
    StoreTransaction& operator=(const StoreTransaction&) = delete;
    bool Open() const { return open_; }
    bool Commit() {
        if (!open_) return false;
        open_ = false;
        if (db_.Commit()) return true;
        db_.Rollback();
        return false;
    }

private:
    StoreDb& db_;
    bool open_;
};

}  // namespace devserver
