#pragma once
// The board's total profit per second: the sum of the profit per second of every dish on it,
// summed afresh from the dishes at every change.
// It pays nothing itself (each dish pays on its own cycle); the total is what the coin counter
// shows and what offline earnings are computed from. Never saved: rebuilt from the board at
// every start. While the speed-up runs the total reads speed_up_multi times higher.
#include "game/config/tables/FoodInfoCSVAutoModel.h"
#include "game/core/types/BigNumber.h"

#include <cstdint>
#include <functional>
#include <vector>

struct ProfitAddOrDeleModel;

class ProfitManager {
public:
    // One change to the board's dishes.
    enum class FoodOperation : int { Delete = 0, Add = 1 };

    ProfitManager();

    // Entry for a batch of changes (absent: nothing); posts OnProfitPerSecChanged once.
    std::function<void(const std::vector<ProfitAddOrDeleModel>*)> onFoodAddsOrDeletesDelegate;
    // Entry for one change; posts OnProfitPerSecChanged.
    std::function<void(int level, FoodOperation operation)> onFoodAddOrDeleteDelegate;
    // Entry for the speed-up state; posts OnProfitPerSecChanged.
    std::function<void(bool isSpeedUp)> onSpeedUpStateChangedDelegate;

    // The total, with the speed-up multiplier while it runs. Read-only: copy it to compute.
    const BigNumber& TotalProfit();
    bool IsInSpeedUp() const { return isInSpeedUp; }

    void OnFoodAddsOrDeletes(const std::vector<ProfitAddOrDeleModel>* models);
    void OnFoodAddOrDelete(int level, FoodOperation operation);
    void OnSpeedUpStateChanged(bool isSpeedUp);

private:
    // Counts one step without posting; a level outside the table, or a removal of a dish not
    // counted, is logged and skipped.
    void Apply(int level, FoodOperation operation);
    // The total summed afresh from the dishes counted.
    void Rebuild();

    std::vector<FoodInfoCSVAutoModel> foodBaseInfos;
    // Dishes on the board per level (index level - 1), as the board reports its changes.
    std::vector<std::int64_t> dishCounts;
    BigNumber totalProfit;
    BigNumber speedUpProfit;
    bool isInSpeedUp = false;
};
