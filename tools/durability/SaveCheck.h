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
    std::size_t dishes = 0;  // pieces of every kind on the saved board
    int foodDishes = 0;      // of which dishes
    int highestDish = 0;     // the highest dish level on the saved board
    int dishLedger = 0;      // dishes from boxes and rewards less dishes trashed (saved)
    // Dishes on the board less what the counters account for: purchases - merges + ledger.
    // 0 for a save kept whole since a new game.
    long long DishGap() const { return static_cast<long long>(foodDishes) - (purchases - totalMerges + dishLedger); }
    std::map<std::string, int> tradeRecord;
};

class SaveCheck {
public:
    // Opens the store in `dataDir`, checks it on its own and against `before` (the previous
    // check, or null), and closes it again. Problems are appended to `violations`. With
    // `storeRepairExpected` (the store was damaged on purpose) the store's own lines about
    // salvage and restore are not problems.
    // The counters must account for the board: DishGap() must be `expectedGap` (0 unless the store
    // was damaged on purpose, which may take rows from different moments).
    static SaveSnapshot Check(const std::string& dataDir, const SaveSnapshot* before, std::vector<std::string>& violations,
                              bool storeRepairExpected = false, long long expectedGap = 0);
    // Where `now` went back from `floor`, appended to `out`.
    static void CheckNotBack(const SaveSnapshot& now, const SaveSnapshot& floor, std::vector<std::string>& out);
};
