#pragma once
// Repairs a damaged saved board or waiting list on load. Every piece that can never be placed is
// dropped with one log line and nothing else is touched: a plate outside 0-14, a second piece
// on one plate, an unknown kind of piece, or a dish level no table can have (below 1 or above
// kMostDishLevels). A dish of a level this food table lacks (a shortened table) is not dropped:
// it is kept aside, stays in the save, and comes back when the table has its level again.
#include "game/persistence/records/OwnedFoodModel.h"

#include <map>
#include <string>
#include <vector>

class BoardRepair {
public:
    // Leaves `board` keyed by plate position ("0" to "14") with each piece's PlatePos matching
    // its key. Returns the number of repairs made.
    // Dishes of levels the table lacks move from `board` to `keptAside` (same keys, each plate
    // in at most one of the two), with one log line each; they are not repairs.
    static int RepairBoard(std::map<std::string, OwnedFoodModel>& board, int foodLevelCount,
                           std::map<std::string, OwnedFoodModel>& keptAside);
    // Drops waiting pieces that could never be placed (dishes of levels the table lacks stay and
    // wait). Returns the number dropped.
    static int RepairWaitingList(std::vector<OwnedFoodModel>& list);
    // Raises the saved highest dish level (max_food_level) to the highest dish of the table on
    // the saved board, with one log line, so that levels already reached do not open their
    // unlock window and pay their first-merge experience again; the quick-buy level, the box
    // levels and the gold food follow from it. Runs before any manager reads it. Returns the
    // number of repairs (0 or 1).
    static int RepairHighestLevel(int foodLevelCount);
    // A known kind of piece, and for a dish a level of the table.
    static bool IsPlaceable(const OwnedFoodModel& model, int foodLevelCount);
    // A piece worth keeping in the save: placeable, or a dish of a level some longer table may have.
    static bool IsKeepable(const OwnedFoodModel& model);
    // No food table has more levels than this; a higher saved level is damage.
    static constexpr int kMostDishLevels = 999;

private:
    // The plate a board key names, or -1 when it is not a whole number.
    static int ParsePosition(const std::string& key);
};
