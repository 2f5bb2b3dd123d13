/*
 * Keeps the money counter in step with the economy and pulses its icon. The balance and the income
 * are read from their managers once at init and again when a message says they have changed; the
 * messages serve only as triggers, since their contents are not read. The pulse is a looping tween
 * that SettleIcon ends, with settleRoutine holding the pending settle so that a new pulse can push
 * it back.
 */
#include "game/features/board/MoneyLabel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/tween/TweenScale.h"
#include "game/economy/MoneyDataManager.h"
#include "game/economy/ProfitManager.h"
#include "game/registry/InstanceManager.h"

#include <string>

using Message::MessageName;

void MoneyLabel::OnComponentAwake() { ResolveRefs(); }

void MoneyLabel::OnComponentInit() {
    ShowMoney();
    ShowProfit();
}

std::vector<MessageName>& MoneyLabel::AddMessage() {
    messageList = {MessageName::OnMoneyChanged, MessageName::OnProfitPerSecChanged, MessageName::OnMoneyIconScaleChanged};
    return messageList;
}

void MoneyLabel::HandleMessage(const Message::MessageBody& message) {
    if (message.name == MessageName::OnMoneyChanged) ShowMoney();
    if (message.name == MessageName::OnProfitPerSecChanged) ShowProfit();
    if (message.name == MessageName::OnMoneyIconScaleChanged) PulseIcon();
}

void MoneyLabel::ShowMoney() {
    // With no label or no manager the text stays as it was.
    if (!_MoneyLabel || !InstanceManager::HasInstance() || !InstanceManager::Instance().MoneyDataManager()) return;
    BigNumber money = InstanceManager::Instance().MoneyDataManager()->CurrentMoney();
    _MoneyLabel->text = money.ToString();
}

void MoneyLabel::ShowProfit() {
    if (!_ProfitLabel || !InstanceManager::HasInstance() || !InstanceManager::Instance().ProfitManager()) return;
    BigNumber profit = InstanceManager::Instance().ProfitManager()->TotalProfit();
    std::string text = ProfitPerSec;
    // Replaces the three characters of the slot, so an income of 12 reads "12/s". ProfitPerSec has
    // to keep its "{0}": std::string::replace throws when find comes back empty-handed.
    text.replace(text.find("{0}"), 3, profit.ToString());
    _ProfitLabel->text = text;
}

void MoneyLabel::PulseIcon() {
    engine::GameObject* icon = gameObject().FindInChildren(MONEY_ICON);
    if (!icon) return;
    if (auto* sprite = icon->GetComponent<engine::UISprite>()) sprite->depth = PULSE_DEPTH;
    auto* pulse = icon->GetComponent<engine::TweenScale>();
    if (!pulse) pulse = &icon->AddComponent<engine::TweenScale>();
    // Swells at once and back, over and over, until it settles; each arrival restarts it.
    pulse->from = engine::Vector3{PULSE_SCALE, PULSE_SCALE, 1};
    pulse->to = engine::Vector3::One();
    pulse->duration = PULSE_SECONDS;
    pulse->style = engine::UITweener::Style::PingPong;
    pulse->PlayForward();
    pulse->ResetToBeginning();
    pulse->Sample(0, false);
    // Drops the settle of the previous pulse, which would otherwise cut this one short. Coins
    // arriving 0.05 s apart therefore keep the icon pulsing until 0.1 s after the last one.
    if (settleRoutine) StopRoutine(settleRoutine);
    settleRoutine = StartRoutine(SettleIcon(icon));
}

engine::Routine MoneyLabel::SettleIcon(engine::GameObject* icon) {
    co_await engine::WaitForSeconds{waitForScaleTime};
    settleRoutine = 0;
    // The tween can be anywhere between the two scales at this point, so the resting scale is set
    // outright and the tween is switched off to keep it from writing the scale again.
    icon->transform().localScale = engine::Vector3::One();
    if (auto* pulse = icon->GetComponent<engine::TweenScale>()) pulse->enabled = false;
    if (auto* sprite = icon->GetComponent<engine::UISprite>()) sprite->depth = REST_DEPTH;
}
