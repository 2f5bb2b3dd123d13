/*
 * Keeps the cash balance in memory, loaded once from the local prefs. Both mutations end in
 * Changed, which stores the balance before it posts the message, so a listener already finds the
 * new amount in either place.
 */
#include "game/economy/CashDataManager.h"

#include "game/core/Debugger.h"
#include "game/core/message/MessageManager.h"
#include "game/persistence/LocalPrefsManager.h"

#include <string>

CashDataManager::CashDataManager() : currentOwnedCash(LocalPrefsManager::Instance().CurrentCash()) {}

void CashDataManager::AddOwnedCash(double cash, const std::string& rewardId) {
    static_cast<void>(rewardId);
    currentOwnedCash += cash;
    Changed();
}

bool CashDataManager::MinusOwnedCash(double cash) {
    // Written as !(cash >= 0) so that NaN, for which the comparison is false, is refused along
    // with negative amounts. Cash equal to the balance passes and leaves 0.
    if (!(cash >= 0) || cash > currentOwnedCash) {
        Debugger::LogError("MinusOwnedCash: refused " + std::to_string(cash) + " of a balance of " +
                           std::to_string(currentOwnedCash));
        return false;
    }
    currentOwnedCash -= cash;
    Changed();
    return true;
}

void CashDataManager::Changed() {
    LocalPrefsManager::Instance().SetCurrentCash(currentOwnedCash);
    Message::MessageManager::Instance().SendMessage(Message::MessageName::OnCashChanged);
}
