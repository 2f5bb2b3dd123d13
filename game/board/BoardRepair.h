#pragma once
// Repairs a damaged saved board or waiting list on load. Every piece that cannot be placed is
// dropped with one log line and nothing else is touched: a plate outside 0-14, a second piece
// on one plate, an unknown kind of piece, or a dish level the food table does not have.
#include "game/persistence/records/OwnedFoodModel.h"

#include <map>
#include <string>
#include <vector>

class BoardRepair {
public:
    // Leaves `board` keyed by plate position ("0" to "14") with each piece's PlatePos matching
    // its key. Returns the number of repairs made.
    static int RepairBoard(std::map<std::string, OwnedFoodModel>& board, int foodLevelCount);
    // Drops waiting pieces that could never be placed. Returns the number dropped.
    static int RepairWaitingList(std::vector<OwnedFoodModel>& list, int foodLevelCount);
    // A known kind of piece, and for a dish a level of the table.
    static bool IsPlaceable(const OwnedFoodModel& model, int foodLevelCount);

private:
    // The plate a board key names, or -1 when it is not a whole number.
    static int ParsePosition(const std::string& key);
};
