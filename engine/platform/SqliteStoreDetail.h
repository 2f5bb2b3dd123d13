#pragma once
// What the store's two halves (the file in SqliteStore.cpp, the recovery from damage and from a
// disk that cannot be written in SqliteStoreRecovery.cpp) share: SQLite codes read as causes,
// and the texts the log says them with. Not for use outside the store.
#include "engine/platform/SqliteStore.h"

#include <cstdint>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine::sqlite_store {

// Only this process uses the file; a lock held longer than this means something is wrong, and
// the main thread must not hang on it.
inline constexpr int kBusyTimeoutMs = 100;

std::string Describe(int rc, sqlite3* db);
// False for result codes that say something about the process or the machine, not about the
// file's contents: moving the file aside would not help and would hide the player's progress.
bool BlamesTheFile(int rc);
// Why values cannot reach the disk after `rc` in `directory`.
StoreWriteProblem Classify(int rc, const std::string& directory);
const char* ProblemText(StoreWriteProblem problem);
std::string JoinNames(const std::vector<std::string>& names);
// A URI filename for `path` with `query` (mode=ro, immutable=1), escaped where it must be.
std::string FileUri(const std::string& path, const char* query);
std::string ColumnText(sqlite3_stmt* st, int column);
// Runs a statement that gives one text row (a pragma) and returns that row's first column.
int QueryText(sqlite3* db, const char* sql, std::string& out);
// "2026-12-23 14:05" of local wall-clock seconds.
std::string StampText(std::int64_t localSeconds);

}  // namespace engine::sqlite_store
