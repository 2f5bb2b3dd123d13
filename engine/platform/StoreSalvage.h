#pragma once
// Getting the rows out of a damaged preference store.
//
// First REINDEX: a damaged key index is rebuilt from the table, and when the file then passes its
// integrity check every row is kept. Otherwise the rows are read one at a time from whatever
// pages still read: a forward scan, a backward scan from the other end, then a lookup of every
// row number the scans and the key index name (and the gaps between them), each lookup on its
// own, so that one unreadable page costs only the rows on it. writable_schema lets a file shorter
// than its header says (cut off mid-page) open at all. The library on the target systems
// has no recovery extension, so this is the reading it does without one.
//
// Works on a copy it may change: the damaged original stays as it was found.
#include <cstdint>
#include <string>
#include <unordered_map>

namespace engine {

struct SalvageResult {
    // The file opens and its table can be named; false means nothing could be read at all.
    bool readable = false;
    // REINDEX alone mended the file: every row is there.
    bool reindexed = false;
    std::unordered_map<std::string, std::string> rows;
    // Row numbers that are known to exist (from the index or between readable rows) but could not be read.
    std::int64_t unreadable = 0;
};

class StoreSalvage {
public:
    static SalvageResult Salvage(const std::string& path);
};

}  // namespace engine
