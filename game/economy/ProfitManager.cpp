#include "game/economy/ProfitManager.h"

#include "game/config/AutoCsvReaderManager.h"
#include "game/config/BaseConfigManager.h"
#include "game/core/Debugger.h"
#include "game/core/message/MessageManager.h"
#include "game/economy/ProfitAddOrDeleModel.h"

ProfitManager::ProfitManager()
    : onFoodAddsOrDeletesDelegate([this](const std::vector<ProfitAddOrDeleModel>* models) { OnFoodAddsOrDeletes(models); }),
      onFoodAddOrDeleteDelegate([this](int level, FoodOperation operation) { OnFoodAddOrDelete(level, operation); }),
      onSpeedUpStateChangedDelegate([this](bool isSpeedUp) { OnSpeedUpStateChanged(isSpeedUp); }),
      foodBaseInfos(AutoCsvReaderManager::Instance().FoodInfoCSVAutoModelList()) {}

const BigNumber& ProfitManager::TotalProfit() {
    if (!isInSpeedUp) return totalProfit;
    speedUpProfit.SetNumber(totalProfit);
    speedUpProfit.Times(static_cast<double>(BaseConfigManager::Instance().SpeedUpMulti()));
    return speedUpProfit;
}

void ProfitManager::Apply(int level, FoodOperation operation) {
    if (level < 1 || level > static_cast<int>(foodBaseInfos.size())) {
        Debugger::LogError("profit change for dish level " + std::to_string(level) + ", which the food table does not have");
        return;
    }
    const BigNumber profit = foodBaseInfos[static_cast<std::size_t>(level - 1)].FoodProfitPerSec();
    if (operation == FoodOperation::Delete) {
        totalProfit.Minus(profit);
    } else {
        totalProfit.Add(profit);
    }
}

void ProfitManager::OnFoodAddOrDelete(int level, FoodOperation operation) {
    Apply(level, operation);
    Message::MessageManager::Instance().SendMessage(Message::MessageName::OnProfitPerSecChanged);
}

void ProfitManager::OnFoodAddsOrDeletes(const std::vector<ProfitAddOrDeleModel>* models) {
    if (!models) return;
    for (const auto& model : *models) Apply(model.Level, model.Operation);
    Message::MessageManager::Instance().SendMessage(Message::MessageName::OnProfitPerSecChanged);
}

void ProfitManager::OnSpeedUpStateChanged(bool isSpeedUp) {
    isInSpeedUp = isSpeedUp;
    Message::MessageManager::Instance().SendMessage(Message::MessageName::OnProfitPerSecChanged);
}
