#include "game/board/BoardRepair.h"

#include "game/board/PlateManager.h"
#include "game/core/Debugger.h"

#include <charconv>

namespace {

void LogRepair(const std::string& what) { Debugger::LogWarning("saved board repaired: " + what, DebuggerType::LocalData); }

std::string Describe(const OwnedFoodModel& model) {
    return "kind " + std::to_string(static_cast<int>(model.Type)) + ", level " + std::to_string(model.FoodLevel);
}

}  // namespace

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

int BoardRepair::ParsePosition(const std::string& key) {
    int value = -1;
    const char* end = key.data() + key.size();
    const auto [ptr, ec] = std::from_chars(key.data(), end, value);
    if (ec != std::errc() || ptr != end || key.empty()) return -1;
    return value;
}

int BoardRepair::RepairBoard(std::map<std::string, OwnedFoodModel>& board, int foodLevelCount) {
    int repairs = 0;
    std::map<std::string, OwnedFoodModel> repaired;
    // A plate's own key ("3") wins over another spelling of the same plate ("03").
    std::vector<std::pair<std::string, OwnedFoodModel>> ordered;
    ordered.reserve(board.size());
    for (auto& [key, model] : board) {
        const int pos = ParsePosition(key);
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
        if (!IsPlaceable(model, foodLevelCount)) {
            LogRepair("dropped the piece on plate " + std::to_string(pos) + " (" + Describe(model) +
                      "), which the food table cannot place");
            ++repairs;
            continue;
        }
        const std::string canonicalKey = std::to_string(pos);
        if (repaired.count(canonicalKey) > 0) {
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
        repaired.emplace(canonicalKey, model);
    }
    board = std::move(repaired);
    return repairs;
}

int BoardRepair::RepairWaitingList(std::vector<OwnedFoodModel>& list, int foodLevelCount) {
    int repairs = 0;
    std::vector<OwnedFoodModel> kept;
    kept.reserve(list.size());
    for (auto& model : list) {
        if (!IsPlaceable(model, foodLevelCount)) {
            Debugger::LogWarning("saved box list repaired: dropped a waiting piece (" + Describe(model) +
                                     ") that the food table cannot place",
                                 DebuggerType::LocalData);
            ++repairs;
            continue;
        }
        model.PlatePos = -1;
        kept.push_back(model);
    }
    list = std::move(kept);
    return repairs;
}
