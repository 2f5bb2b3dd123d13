#include "game/economy/MoneyDataManager.h"

#include "game/core/Debugger.h"
#include "game/core/message/MessageManager.h"
#include "game/persistence/LocalPrefsManager.h"

#include <cmath>

MoneyDataManager::MoneyDataManager() : currentMoney(LocalPrefsManager::Instance().OwnedMoeny()) {
    // Coins never go negative: a damaged balance reads as nothing rather than a debt.
    if (!std::isfinite(currentMoney.number) || currentMoney.number < 0) {
        Debugger::LogWarning("saved coin balance was unreadable; it starts again at 0", DebuggerType::LocalData);
        currentMoney.SetNumber(0);
        SaveMoney();
    }
}

BigNumber& MoneyDataManager::CurrentMoney() {
    tmpMoney.SetNumber(currentMoney);
    return tmpMoney;
}

bool MoneyDataManager::IsMoneyEnough(const BigNumber& money) { return currentMoney.IsBiggerThan(money); }

BigNumber MoneyDataManager::AddMoney(const BigNumber& money) {
    currentMoney.Add(money);
    // A negative amount is not a way to spend; it must not leave a debt either.
    if (currentMoney.number < 0) currentMoney.SetNumber(0);
    SaveMoney();
    Message::MessageManager::Instance().SendMessage(Message::MessageName::OnMoneyChanged);
    return currentMoney;
}

BigNumber MoneyDataManager::MinusMoney(const BigNumber& money) {
    currentMoney.Minus(money);
    SaveMoney();
    Message::MessageManager::Instance().SendMessage(Message::MessageName::OnMoneyChanged);
    return currentMoney;
}

void MoneyDataManager::SaveMoney() { LocalPrefsManager::Instance().SetOwnedMoeny(currentMoney); }
