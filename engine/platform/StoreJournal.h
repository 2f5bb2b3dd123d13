#pragma once
// A look at the store's write-ahead journal (-wal) and its index (-shm) before SQLite opens them.
//
// SQLite replays a journal only up to its first frame that fails its checksum and ignores a
// journal whose header is damaged; a journal that is gone is simply not there. Either way the
// commits since the last checkpoint are dropped without a word. This finds out how many were
// dropped, from the journal's own frames and from the frame count the index still remembers
// after an unclean end, so that the store can say so and look for something newer.
#include <cstdint>
#include <string>

namespace engine {

struct JournalCheck {
    // Committed frames SQLite will not replay; 0 when nothing is lost.
    std::int64_t lostFrames = 0;
    // The journal file is there (and so can be kept beside the store for a look later).
    bool journalPresent = false;
    // For the log: what is wrong, e.g. "the journal is missing".
    std::string problem;
};

class StoreJournal {
public:
    static JournalCheck Inspect(const std::string& storePath);
};

}  // namespace engine
