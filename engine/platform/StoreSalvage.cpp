#include "engine/platform/StoreSalvage.h"

#include <sqlite3.h>

#include <algorithm>
#include <map>
#include <set>

namespace engine {
namespace {

// Row numbers past the highest one seen that are still looked up: rows in a lost tail page.
constexpr std::int64_t kProbeBeyond = 512;

struct Rows {
    std::map<std::int64_t, std::pair<std::string, std::string>> byRowid;
    std::set<std::int64_t> named;  // row numbers the key index or a scan says exist

    void Take(sqlite3_stmt* st, int first) {
        const std::int64_t rowid = sqlite3_column_int64(st, first);
        named.insert(rowid);
        if (sqlite3_column_type(st, first + 1) != SQLITE_TEXT || sqlite3_column_type(st, first + 2) != SQLITE_TEXT)
            return;
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(st, first + 1));
        const int keyBytes = sqlite3_column_bytes(st, first + 1);
        const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(st, first + 2));
        const int valueBytes = sqlite3_column_bytes(st, first + 2);
        byRowid.try_emplace(rowid, std::string(key, static_cast<std::size_t>(keyBytes)),
                            std::string(value, static_cast<std::size_t>(valueBytes)));
    }
};

// Steps `sql` until it ends or hits an unreadable page, handing each row to `take`.
template <typename Take>
void Scan(sqlite3* db, const char* sql, Take take) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK)
        while (sqlite3_step(st) == SQLITE_ROW) take(st);
    sqlite3_finalize(st);
}

std::string Verdict(sqlite3* db) {
    std::string out;
    Scan(db, "PRAGMA integrity_check", [&](sqlite3_stmt* st) {
        if (out.empty()) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            out = text ? text : "";
        }
    });
    return out;
}

}  // namespace

SalvageResult StoreSalvage::Salvage(const std::string& path) {
    SalvageResult result;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return result;
    }
    sqlite3_busy_timeout(db, 100);
    // As the shell's dump does: a file shorter than its header says still opens, and a damaged
    // schema entry does not hide the table.
    sqlite3_exec(db, "PRAGMA writable_schema=ON", nullptr, nullptr, nullptr);
    sqlite3_stmt* byRowid = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT rowid, key, value FROM prefs WHERE rowid = ?1", -1, &byRowid, nullptr) !=
        SQLITE_OK) {
        sqlite3_close(db);
        return result;
    }
    result.readable = true;

    Rows rows;
    if (sqlite3_exec(db, "REINDEX", nullptr, nullptr, nullptr) == SQLITE_OK && Verdict(db) == "ok") {
        result.reindexed = true;
        Scan(db, "SELECT rowid, key, value FROM prefs", [&](sqlite3_stmt* st) { rows.Take(st, 0); });
    } else {
        Scan(db, "SELECT rowid, key, value FROM prefs ORDER BY rowid", [&](sqlite3_stmt* st) { rows.Take(st, 0); });
        Scan(db, "SELECT rowid, key, value FROM prefs ORDER BY rowid DESC", [&](sqlite3_stmt* st) { rows.Take(st, 0); });
        // The key index holds every row number even where the table's own pages are gone.
        for (const char* sql : {"SELECT rowid FROM prefs INDEXED BY sqlite_autoindex_prefs_1 ORDER BY key",
                                "SELECT rowid FROM prefs INDEXED BY sqlite_autoindex_prefs_1 ORDER BY key DESC"})
            Scan(db, sql, [&](sqlite3_stmt* st) { rows.named.insert(sqlite3_column_int64(st, 0)); });
        const std::int64_t highest = rows.named.empty() ? 0 : *rows.named.rbegin();
        for (std::int64_t rowid = 1; rowid <= highest + kProbeBeyond; ++rowid) {
            if (rows.byRowid.count(rowid)) continue;
            sqlite3_bind_int64(byRowid, 1, rowid);
            if (sqlite3_step(byRowid) == SQLITE_ROW) rows.Take(byRowid, 0);
            sqlite3_reset(byRowid);
        }
        // Rows are never deleted, so every number up to the highest seen was a row once.
        const std::int64_t last = std::max(highest, rows.byRowid.empty() ? 0 : rows.byRowid.rbegin()->first);
        result.unreadable = last - static_cast<std::int64_t>(rows.byRowid.size());
    }
    sqlite3_finalize(byRowid);
    // A damaged file is closed as found: nothing from its journal goes into it.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_close(db);

    for (auto& [rowid, entry] : rows.byRowid) result.rows.try_emplace(std::move(entry.first), std::move(entry.second));
    return result;
}

}  // namespace engine
