/*
 * Maintains a count of dishes per level and derives the profit total from it. Single and batched
 * changes go through Apply, then one Rebuild, then one message, so listeners hear of a change only
 * once the total is current. The speed-up state leaves the counts and the total untouched and
 * takes effect only when TotalProfit is read.
 */
#include "game/economy/ProfitManager.h"

#include "game/config/AutoCsvReaderManager.h"
#include "game/config/BaseConfigManager.h"
#include "game/core/Debugger.h"
#include "game/core/message/MessageManager.h"
#include "game/economy/ProfitAddOrDeleModel.h"

// The delegates capture this, so a copied or moved manager would carry delegates that still call
// the old object. dishCounts takes its size from foodBaseInfos, which must stay declared before it
// in the class.
ProfitManager::ProfitManager()
    : onFoodAddsOrDeletesDelegate([this](const std::vector<ProfitAddOrDeleModel>* models) { OnFoodAddsOrDeletes(models); }),
      onFoodAddOrDeleteDelegate([this](int level, FoodOperation operation) { OnFoodAddOrDelete(level, operation); }),
      onSpeedUpStateChangedDelegate([this](bool isSpeedUp) { OnSpeedUpStateChanged(isSpeedUp); }),
      foodBaseInfos(AutoCsvReaderManager::Instance().FoodInfoCSVAutoModelList()),
      dishCounts(foodBaseInfos.size(), 0) {}

const BigNumber& ProfitManager::TotalProfit() {
    if (!isInSpeedUp) return totalProfit;
    // The multiplied value lives in a member because a reference is returned; the next read during
    // a speed-up overwrites it. totalProfit stays unmultiplied, so repeated reads do not compound.
    speedUpProfit.SetNumber(totalProfit);
    speedUpProfit.Times(static_cast<double>(BaseConfigManager::Instance().SpeedUpMulti()));
    return speedUpProfit;
}

// Changes only the count; totalProfit is stale until the caller runs Rebuild.
void ProfitManager::Apply(int level, FoodOperation operation) {
    if (level < 1 || level > static_cast<int>(foodBaseInfos.size())) {
        Debugger::LogError("profit change for dish level " + std::to_string(level) + ", which the food table does not have");
        return;
    }
    std::int64_t& count = dishCounts[static_cast<std::size_t>(level - 1)];
    if (operation == FoodOperation::Add) {
        ++count;
    } else if (count > 0) {
        --count;
    } else {
        Debugger::LogError("profit removal for a level-" + std::to_string(level) + " dish the board does not have");
    }
}

void ProfitManager::Rebuild() {
    // Summed afresh from the dishes, level by level: adding and subtracting a running total
    // leaves rounding behind (a board emptied of big dishes would keep earning).
    BigNumber total;
    for (std::size_t i = 0; i < dishCounts.size(); ++i) {
        if (dishCounts[i] == 0) continue;
        // A copy, because Times changes the number in place. Three dishes earning 5 a second each
        // add 15 to the total.
        BigNumber levelProfit = foodBaseInfos[i].FoodProfitPerSec();
        levelProfit.Times(static_cast<double>(dishCounts[i]));
        total.Add(levelProfit);
    }
    totalProfit = total;
}

void ProfitManager::OnFoodAddOrDelete(int level, FoodOperation operation) {
    Apply(level, operation);
    Rebuild();
    Message::MessageManager::Instance().SendMessage(Message::MessageName::OnProfitPerSecChanged);
}

void ProfitManager::OnFoodAddsOrDeletes(const std::vector<ProfitAddOrDeleModel>* models) {
    if (!models) return;
    // A step that Apply refuses does not stop the batch; the remaining steps still count.
    for (const auto& model : *models) Apply(model.Level, model.Operation);
    Rebuild();
    Message::MessageManager::Instance().SendMessage(Message::MessageName::OnProfitPerSecChanged);
}

void ProfitManager::OnSpeedUpStateChanged(bool isSpeedUp) {
    isInSpeedUp = isSpeedUp;
    Message::MessageManager::Instance().SendMessage(Message::MessageName::OnProfitPerSecChanged);
}
