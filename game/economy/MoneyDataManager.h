#pragma once
// The coin balance. Loaded from the store when the registry creates it; saved and announced
// (OnMoneyChanged) at every change. A new player starts with 15,000 coins.
#include "game/core/types/BigNumber.h"

class MoneyDataManager {
public:
    MoneyDataManager();

    // A copy of the balance in a scratch object; every read returns the same object, so a
    // caller that keeps the value across another read must copy it.
    BigNumber& CurrentMoney();
    // Balance >= money.
    bool IsMoneyEnough(const BigNumber& money);
    // Adds to the balance, saves, posts OnMoneyChanged; returns a copy of the new balance.
    BigNumber AddMoney(const BigNumber& money);
    // Subtracts (never below zero), saves, posts OnMoneyChanged; returns a copy of the new balance.
    // Callers test IsMoneyEnough first.
    BigNumber MinusMoney(const BigNumber& money);
    // Stores the balance.
    void SaveMoney();

private:
    BigNumber currentMoney;
    BigNumber tmpMoney;
};
