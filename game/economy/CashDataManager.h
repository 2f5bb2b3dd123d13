#pragma once
// The cash balance, granted by rewards and redeemed through the server. Saved and announced
// (OnCashChanged) at every change.
#include <string>

class CashDataManager {
public:
    CashDataManager();

    double CurrentOwnedCash() const { return currentOwnedCash; }
    // Adds cash; the reward id is accepted and not used.
    void AddOwnedCash(double cash, const std::string& rewardId);
    // Takes cash after the server confirmed a cash-out. A deduction larger than the balance is
    // refused (logged, nothing changes, false): the balance never goes below zero.
    bool MinusOwnedCash(double cash);

private:
    void Changed();
    double currentOwnedCash = 0;
};
