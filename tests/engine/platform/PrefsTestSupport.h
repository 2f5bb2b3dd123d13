/*
 * Captures engine log output, and reads or changes a store file without going through the store's
 * own code. The recorder must exist before the code under test runs, because its queries scan only
 * the lines gathered since construction or the last clear. The raw connection holds one SQLite
 * handle that its queries share, while the two free functions treat a file as plain bytes and
 * replace or load it whole.
 */
#pragma once
// Helpers for the preference store tests: a log recorder and a second, independent look at the
// store file through SQLite itself.
#include "engine/core/Log.h"

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace prefs_test {

// Records every log line while alive and keeps the console quiet.
class LogRecorder {
public:
    struct Line {
        engine::LogLevel level;
        std::string text;
    };

    LogRecorder() {
        engine::Log::SetConsoleEnabled(false);
        engine::Log::SetObserver(&LogRecorder::Observe, this);
    }
    ~LogRecorder() {
        // Unhooks before lines_ is destroyed, since the log was given a raw pointer to this
        // object. The console is then switched on whatever its state was before.
        engine::Log::SetObserver(nullptr, nullptr);
        engine::Log::SetConsoleEnabled(true);
    }
    // A copy would not be the registered observer, and its destructor would unhook the original.
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;

    const std::vector<Line>& lines() const { return lines_; }
    std::vector<std::string> errors() const {
        std::vector<std::string> out;
        for (const auto& line : lines_)
            if (line.level == engine::LogLevel::Error) out.push_back(line.text);
        return out;
    }
    bool Mentions(std::string_view fragment) const {
        for (const auto& line : lines_)
            if (line.text.find(fragment) != std::string::npos) return true;
        return false;
    }
    void Clear() { lines_.clear(); }

private:
    static void Observe(engine::LogLevel level, std::string_view text, void* user) {
        // The text arrives as a view, so it is copied to outlive the call.
        static_cast<LogRecorder*>(user)->lines_.push_back({level, std::string(text)});
    }
    std::vector<Line> lines_;
};

// A raw connection to a store file, for looking behind the store's back.
class RawDb {
public:
    // The default flags leave out SQLITE_OPEN_CREATE, so a missing file fails to open instead of
    // becoming a new empty database.
    explicit RawDb(const std::string& path, int flags = SQLITE_OPEN_READWRITE) {
        if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
            // SQLite can hand back a handle even when opening fails, and it still has to be
            // closed. Null then marks the failure for ok() and the queries.
            sqlite3_close(db_);
            db_ = nullptr;
        }
        if (db_) sqlite3_busy_timeout(db_, 2000);
    }
    ~RawDb() { sqlite3_close(db_); }
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    bool ok() const { return db_ != nullptr; }
    sqlite3* handle() const { return db_; }

    bool Exec(const char* sql) { return db_ && sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

    // The first column of the first row, or nothing on error / no row.
    std::optional<std::string> Text(const char* sql) {
        std::optional<std::string> out;
        sqlite3_stmt* st = nullptr;
        if (db_ && sqlite3_prepare_v2(db_, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            // SQL NULL becomes an empty string, distinct from nullopt for no row. The bytes are
            // copied before finalize invalidates the pointer.
            out = text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(st, 0))) : std::string();
        }
        sqlite3_finalize(st);
        return out;
    }

    std::optional<std::string> Value(const std::string& key) {
        std::optional<std::string> out;
        sqlite3_stmt* st = nullptr;
        if (db_ && sqlite3_prepare_v2(db_, "SELECT value FROM prefs WHERE key = ?1", -1, &st, nullptr) == SQLITE_OK) {
            // SQLITE_STATIC makes no copy of the key, which is sound because the statement is
            // finalized before the caller's string can go away.
            sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            if (sqlite3_step(st) == SQLITE_ROW) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
                out = std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(st, 0)));
            }
        }
        sqlite3_finalize(st);
        return out;
    }

private:
    sqlite3* db_ = nullptr;
};

// The whole content of a regular file, or empty.
inline std::string ReadBytes(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return {};
    // Opening at the end makes tellg() give the size: 8192 for an 8192-byte file. The seek back to
    // 0 must precede the read.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return {};
    std::string bytes(static_cast<std::size_t>(in.tellg()), '\0');
    in.seekg(0);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace prefs_test
