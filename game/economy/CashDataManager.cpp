#include "game/economy/CashDataManager.h"

#include "game/core/message/MessageManager.h"
#include "game/persistence/LocalPrefsManager.h"

CashDataManager::CashDataManager() : currentOwnedCash(LocalPrefsManager::Instance().CurrentCash()) {}

void CashDataManager::AddOwnedCash(double cash, const std::string& rewardId) {
    static_cast<void>(rewardId);
    currentOwnedCash += cash;
    Changed();
}

void CashDataManager::MinusOwnedCash(double cash) {
    currentOwnedCash -= cash;
    Changed();
}

void CashDataManager::Changed() {
    LocalPrefsManager::Instance().SetCurrentCash(currentOwnedCash);
    Message::MessageManager::Instance().SendMessage(Message::MessageName::OnCashChanged);
}
