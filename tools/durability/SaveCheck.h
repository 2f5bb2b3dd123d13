#pragma once
// Reads a saved game after a kill through the game's own code (the preference store, the typed
// accessors and the gameplay managers) and lists what is wrong with it.
#include <map>
#include <string>
#include <vector>

struct SaveSnapshot {
    double coins = 0;  // in ones
    int maxFoodLevel = 0;
    int userLevel = 0;
    int totalMerges = 0;
    long long purchases = 0;
    std::size_t dishes = 0;
    std::map<std::string, int> tradeRecord;
};

class SaveCheck {
public:
    // Opens the store in `dataDir`, checks it on its own and against `before` (the previous
    // check, or null), and closes it again. Problems are appended to `violations`. With
    // `storeRepairExpected` (the store was damaged on purpose) the store's own lines about
    // salvage and restore are not problems.
    static SaveSnapshot Check(const std::string& dataDir, const SaveSnapshot* before, std::vector<std::string>& violations,
                              bool storeRepairExpected = false);
    // Where `now` went back from `floor`, appended to `out`.
    static void CheckNotBack(const SaveSnapshot& now, const SaveSnapshot& floor, std::vector<std::string>& out);
};
