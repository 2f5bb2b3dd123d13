/*
 * Sorts saved pieces with two tests: a strict one, whether the food table in hand can play the
 * piece, and a loose one, whether some longer table could. The board and waiting-list passes
 * rewrite the containers they are given and return a count, so storing the result is left to the
 * caller. The highest-level pass reads and writes the saved preferences itself. Nothing is
 * remembered between calls.
 */
#include "game/board/BoardRepair.h"

#include "game/board/PlateManager.h"
#include "game/core/Debugger.h"
#include "game/persistence/LocalPrefsManager.h"

#include <algorithm>

#include <charconv>

namespace {

void LogRepair(const std::string& what) { Debugger::LogWarning("saved board repaired: " + what, DebuggerType::LocalData); }

// Prints the kind as its raw number, so a value outside the enum still shows up in the log.
std::string Describe(const OwnedFoodModel& model) {
    return "kind " + std::to_string(static_cast<int>(model.Type)) + ", level " + std::to_string(model.FoodLevel);
}

}  // namespace

// Only a dish is judged by its level; coins and cash pass whatever level they carry. A kind
// outside the three cases leaves the switch and is refused.
bool BoardRepair::IsPlaceable(const OwnedFoodModel& model, int foodLevelCount) {
    switch (model.Type) {
        case FoodType::Food:
            return model.FoodLevel >= 1 && model.FoodLevel <= foodLevelCount;
        case FoodType::Cash:
        case FoodType::Coins:
            return true;
    }
    return false;
}

bool BoardRepair::IsKeepable(const OwnedFoodModel& model) {
    if (model.Type == FoodType::Food) return model.FoodLevel >= 1 && model.FoodLevel <= kMostDishLevels;
    // Dishes were answered above, so the level count passed here has no effect; the call only
    // separates coins and cash from unknown kinds.
    return IsPlaceable(model, 0);
}

int BoardRepair::ParsePosition(const std::string& key) {
    int value = -1;
    const char* end = key.data() + key.size();
    const auto [ptr, ec] = std::from_chars(key.data(), end, value);
    // The whole key has to be consumed: "3" and "03" both give 3, while "3x" stops before the x
    // and gives -1. Empty text and numbers too large for an int give -1 as well.
    if (ec != std::errc() || ptr != end || key.empty()) return -1;
    return value;
}

int BoardRepair::RepairBoard(std::map<std::string, OwnedFoodModel>& board, int foodLevelCount,
                             std::map<std::string, OwnedFoodModel>& keptAside) {
    keptAside.clear();
    int repairs = 0;
    std::map<std::string, OwnedFoodModel> repaired;
    // A plate's own key ("3") wins over another spelling of the same plate ("03").
    std::vector<std::pair<std::string, OwnedFoodModel>> ordered;
    ordered.reserve(board.size());
    for (auto& [key, model] : board) {
        const int pos = ParsePosition(key);
        // The number written back must equal the key: "3" passes, "03" comes back as "3" and does
        // not. Canonical keys go to the front, and since no two of them name the same plate, their
        // order among themselves does not matter.
        const bool canonical = pos >= 0 && std::to_string(pos) == key;
        if (canonical) ordered.insert(ordered.begin(), {key, model});
        else ordered.emplace_back(key, model);
    }
    for (auto& [key, model] : ordered) {
        const int pos = ParsePosition(key);
        if (!PlateManager::IsPlatePosition(pos)) {
            LogRepair("dropped the piece (" + Describe(model) + ") under \"" + key + "\", which names no plate 0-14");
            ++repairs;
            continue;
        }
        // Tested before the plate is claimed, so a worthless piece cannot block a good one. With a
        // level-0 dish under "3" and a level-5 dish under "03", the first is dropped and the
        // second gets plate 3.
        if (!IsKeepable(model)) {
            LogRepair("dropped the piece on plate " + std::to_string(pos) + " (" + Describe(model) +
                      "), which no food table can place");
            ++repairs;
            continue;
        }
        const std::string canonicalKey = std::to_string(pos);
        // A dish kept aside holds its plate too, so both maps are searched.
        if (repaired.count(canonicalKey) > 0 || keptAside.count(canonicalKey) > 0) {
            LogRepair("dropped a second piece (" + Describe(model) + ") on plate " + canonicalKey);
            ++repairs;
            continue;
        }
        if (model.PlatePos != pos) {
            LogRepair("the piece on plate " + canonicalKey + " named plate " + std::to_string(model.PlatePos) +
                      "; it stays on plate " + canonicalKey);
            ++repairs;
            model.PlatePos = pos;
        }
        // Not counted as a repair, because the save needs no change for it. PlatePos was corrected
        // above, so the caller can rely on it for these dishes too.
        if (!IsPlaceable(model, foodLevelCount)) {
            Debugger::LogWarning("the dish on plate " + canonicalKey + " (" + Describe(model) +
                                     ") is not in the food table; it stays in the save, out of play, until the table has it",
                                 DebuggerType::LocalData);
            keptAside.emplace(canonicalKey, model);
            continue;
        }
        repaired.emplace(canonicalKey, model);
    }
    // Even with zero repairs the board may have shrunk, by the dishes now in keptAside.
    board = std::move(repaired);
    return repairs;
}

int BoardRepair::RepairWaitingList(std::vector<OwnedFoodModel>& list) {
    int repairs = 0;
    std::vector<OwnedFoodModel> kept;
    kept.reserve(list.size());
    for (auto& model : list) {
        if (!IsKeepable(model)) {
            Debugger::LogWarning("saved box list repaired: dropped a waiting piece (" + Describe(model) +
                                     ") that no food table can place",
                                 DebuggerType::LocalData);
            ++repairs;
            continue;
        }
        // A waiting piece has no plate. An old number is cleared without counting as a repair. The
        // order of the list is kept, which keeps the oldest piece first.
        model.PlatePos = -1;
        kept.push_back(model);
    }
    list = std::move(kept);
    return repairs;
}

int BoardRepair::RepairHighestLevel(int foodLevelCount) {
    auto& prefs = LocalPrefsManager::Instance();
    int onBoard = 1;  // what a new game starts with
    for (const auto& [key, model] : prefs.OwnedFoodDic()) {
        // The same tests as the board repair, applied to the raw save, so a dish that will be
        // dropped or kept aside does not raise the level.
        if (model.Type == FoodType::Food && IsPlaceable(model, foodLevelCount) && PlateManager::IsPlatePosition(ParsePosition(key)))
            onBoard = std::max(onBoard, model.FoodLevel);
    }
    const int saved = prefs.MaxFoodLevel();
    // Only ever raises. With 4 saved and dishes of levels 3 and 7 on the board, 7 is stored and 1
    // returned; with 9 saved nothing changes.
    if (saved >= onBoard) return 0;
    Debugger::LogWarning("saved progress repaired: the highest dish level made was " + std::to_string(saved) +
                             " with a level-" + std::to_string(onBoard) + " dish on the board; it is " + std::to_string(onBoard) +
                             " now",
                         DebuggerType::LocalData);
    prefs.SetMaxFoodLevel(onBoard);
    return 1;
}
