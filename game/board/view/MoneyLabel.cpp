/*
 * Keeps the coin balance and the income per second on screen up to date. Both texts are drawn once
 * at init and again on their own change message, each time read afresh from the managers and not
 * from the message. The label references are resolved on awake, so they are set before the first
 * drawing.
 */
#include "game/board/view/MoneyLabel.h"

#include "engine/ui/UILabel.h"
#include "game/core/startup/InstanceManager.h"
#include "game/economy/MoneyDataManager.h"
#include "game/economy/ProfitManager.h"

#include <string>

using Message::MessageName;

void MoneyLabel::OnComponentAwake() { ResolveRefs(); }

void MoneyLabel::OnComponentInit() {
    ShowMoney();
    ShowProfit();
}

std::vector<MessageName>& MoneyLabel::AddMessage() {
    messageList = {MessageName::OnMoneyChanged, MessageName::OnProfitPerSecChanged};
    return messageList;
}

void MoneyLabel::HandleMessage(const Message::MessageBody& message) {
    if (message.name == MessageName::OnMoneyChanged) ShowMoney();
    if (message.name == MessageName::OnProfitPerSecChanged) ShowProfit();
}

void MoneyLabel::ShowMoney() {
    if (!_MoneyLabel || !InstanceManager::HasInstance() || !InstanceManager::Instance().MoneyDataManager()) return;
    BigNumber money = InstanceManager::Instance().MoneyDataManager()->CurrentMoney();
    _MoneyLabel->text = money.ToString();
}

void MoneyLabel::ShowProfit() {
    if (!_ProfitLabel || !InstanceManager::HasInstance() || !InstanceManager::Instance().ProfitManager()) return;
    BigNumber profit = InstanceManager::Instance().ProfitManager()->TotalProfit();
    std::string text = ProfitPerSec;
    // Swaps the three characters of the placeholder for the number, so a profit that reads 250
    // gives 250/s. The pattern must keep its {0}: without it find returns npos and replace throws.
    text.replace(text.find("{0}"), 3, profit.ToString());
    _ProfitLabel->text = text;
}
