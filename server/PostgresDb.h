#pragma once
// One connection to a PostgreSQL server (libpq), for server processes that share one database.
// Parameters are sent as text and typed by the server from their use; ?N in the SQL becomes $N.
#include "server/StoreDb.h"

#include <memory>
#include <string>

struct pg_conn;

namespace devserver {

class PostgresDb : public StoreDb {
public:
    // True for a --db value that names a PostgreSQL server (postgresql://… or postgres://…).
    static bool IsUri(const std::string& db);
    // The URI without its password, for logs and error texts.
    static std::string Redacted(const std::string& uri);
    // Connects; none with `error` set when that fails.
    static std::unique_ptr<PostgresDb> Open(const std::string& uri, std::string& error);
    ~PostgresDb() override;
    PostgresDb(const PostgresDb&) = delete;
    PostgresDb& operator=(const PostgresDb&) = delete;

    bool Exec(const char* sql) override;
    std::unique_ptr<StoreQuery> Prepare(const char* sql) override;
    // BEGIN, then one advisory lock every server process on the database takes: writers run one
    // at a time, as on an SQLite file.
    bool Begin() override;
    bool Commit() override { return Exec("COMMIT"); }
    void Rollback() override { Exec("ROLLBACK"); }
    int Changes() const override { return changes_; }
    std::string LastError() const override;

    pg_conn* Handle() const { return conn_; }
    void SetChanges(int changes) { changes_ = changes; }
    // Reconnects a connection the server dropped; false when it stays down.
    bool EnsureConnected();

private:
    explicit PostgresDb(pg_conn* conn) : conn_(conn) {}
    pg_conn* conn_ = nullptr;
    int changes_ = 0;
};

}  // namespace devserver
