#include "server/PostgresDb.h"

#include <libpq-fe.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

namespace devserver {
namespace {

// Any number will do, as long as every server process takes the same one.
constexpr const char* kWriterLock = "SELECT pg_advisory_xact_lock(287287)";

std::string Numbered(const char* sql) {
    std::string out;
    for (const char* p = sql; *p; ++p) {
        if (*p == '?' && std::isdigit(static_cast<unsigned char>(p[1]))) {
            out += '$';
        } else {
            out += *p;
        }
    }
    return out;
}

class PostgresQuery : public StoreQuery {
public:
    PostgresQuery(PostgresDb& db, const char* sql) : db_(db), sql_(Numbered(sql)) {}
    ~PostgresQuery() override { PQclear(result_); }
    PostgresQuery(const PostgresQuery&) = delete;
    PostgresQuery& operator=(const PostgresQuery&) = delete;

    PostgresQuery& Bind(int index, std::string_view text) override { return Set(index, std::string(text)); }
    PostgresQuery& Bind(int index, std::int64_t value) override { return Set(index, std::to_string(value)); }
    PostgresQuery& Bind(int index, double value) override {
        char text[40];
        std::snprintf(text, sizeof text, "%.17g", value);
        return Set(index, text);
    }
    PostgresQuery& BindNull(int index) override { return Set(index, std::nullopt); }

    bool Step() override {
        if (!result_) {
            if (!Execute()) return false;
        }
        if (row_ + 1 < PQntuples(result_)) {
            ++row_;
            return true;
        }
        done_ = true;
        return false;
    }
    bool Done() const override { return done_; }
    bool WasConstraintViolation() const override { return constraint_; }
    std::string Text(int column) const override {
        if (!HasCell(column)) return {};
        return std::string(PQgetvalue(result_, row_, column),
                           static_cast<std::size_t>(PQgetlength(result_, row_, column)));
    }
    std::int64_t Int(int column) const override {
        return HasCell(column) ? std::strtoll(PQgetvalue(result_, row_, column), nullptr, 10) : 0;
    }
    double Real(int column) const override {
        return HasCell(column) ? std::strtod(PQgetvalue(result_, row_, column), nullptr) : 0.0;
    }
    bool IsNull(int column) const override { return !HasCell(column); }

private:
    PostgresQuery& Set(int index, std::optional<std::string> value) {
        if (index < 1) return *this;
        if (params_.size() < static_cast<std::size_t>(index)) params_.resize(static_cast<std::size_t>(index));
        params_[static_cast<std::size_t>(index - 1)] = std::move(value);
        return *this;
    }
    bool Execute() {
        if (!db_.EnsureConnected()) return false;
        std::vector<const char*> values;
        for (const auto& p : params_) values.push_back(p ? p->c_str() : nullptr);
        result_ = PQexecParams(db_.Handle(), sql_.c_str(), static_cast<int>(values.size()), nullptr, values.data(),
                               nullptr, nullptr, 0);
        const ExecStatusType status = PQresultStatus(result_);
        if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
            const char* state = PQresultErrorField(result_, PG_DIAG_SQLSTATE);
            constraint_ = state && std::string(state) == "23505";  // unique_violation
            return false;
        }
        const char* changed = PQcmdTuples(result_);
        db_.SetChanges(changed && *changed ? std::atoi(changed) : 0);
        return true;
    }
    bool HasCell(int column) const {
        return result_ && row_ >= 0 && row_ < PQntuples(result_) && column < PQnfields(result_) &&
               !PQgetisnull(result_, row_, column);
    }

    PostgresDb& db_;
    std::string sql_;
    std::vector<std::optional<std::string>> params_;
    PGresult* result_ = nullptr;
    int row_ = -1;
    bool done_ = false;
    bool constraint_ = false;
};

}  // namespace

bool PostgresDb::IsUri(const std::string& db) {
    return db.rfind("postgresql://", 0) == 0 || db.rfind("postgres://", 0) == 0;
}

std::string PostgresDb::Redacted(const std::string& uri) {
    // postgresql://user:password@host/... → postgresql://user:***@host/...
    const auto scheme = uri.find("://");
    if (scheme == std::string::npos) return uri;
    const auto start = scheme + 3;
    const auto at = uri.find('@', start);
    const auto slash = uri.find('/', start);
    std::string out = uri;
    if (at != std::string::npos && (slash == std::string::npos || at < slash)) {
        const auto colon = uri.find(':', start);
        if (colon != std::string::npos && colon < at) out = uri.substr(0, colon + 1) + "***" + uri.substr(at);
    }
    // A password may also come as a query parameter.
    const auto password = out.find("password=");
    if (password != std::string::npos) {
        const auto end = out.find('&', password);
        out = out.substr(0, password) + "password=***" + (end == std::string::npos ? "" : out.substr(end));
    }
    return out;
}

std::unique_ptr<PostgresDb> PostgresDb::Open(const std::string& uri, std::string& error) {
    PGconn* conn = PQconnectdb(uri.c_str());
    if (!conn || PQstatus(conn) != CONNECTION_OK) {
        error = conn ? PQerrorMessage(conn) : "out of memory";
        while (!error.empty() && (error.back() == '\n' || error.back() == ' ')) error.pop_back();
        PQfinish(conn);
        return nullptr;
    }
    auto db = std::unique_ptr<PostgresDb>(new PostgresDb(conn));
    // Notices (an index that already exists) stay out of the server's log.
    if (!db->Exec("SET client_min_messages = warning")) {
        error = db->LastError();
        return nullptr;
    }
    return db;
}

PostgresDb::~PostgresDb() { PQfinish(conn_); }

bool PostgresDb::EnsureConnected() {
    if (PQstatus(conn_) == CONNECTION_OK) return true;
    PQreset(conn_);
    return PQstatus(conn_) == CONNECTION_OK;
}

bool PostgresDb::Exec(const char* sql) {
    if (!EnsureConnected()) return false;
    PGresult* result = PQexec(conn_, sql);
    const ExecStatusType status = PQresultStatus(result);
    PQclear(result);
    return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
}

std::unique_ptr<StoreQuery> PostgresDb::Prepare(const char* sql) { return std::make_unique<PostgresQuery>(*this, sql); }

bool PostgresDb::Begin() {
    if (!Exec("BEGIN")) return false;
    if (Exec(kWriterLock)) return true;
    Exec("ROLLBACK");
    return false;
}

std::string PostgresDb::LastError() const {
    std::string error = PQerrorMessage(conn_);
    while (!error.empty() && (error.back() == '\n' || error.back() == ' ')) error.pop_back();
    return error;
}

}  // namespace devserver
