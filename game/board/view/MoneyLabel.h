#pragma once
// The coin counter of the main screen: the coin balance and the income per second under it. Its
// icon pulses as collected coins arrive (OnMoneyIconScaleChanged).
#include "game/ui/base/TemplateRefs.h"
#include "game/core/ComponentBase.h"

namespace engine {
class UILabel;
}

class MoneyLabel : public ComponentBase, public TemplateRefs {
public:
    static constexpr const char* ProfitPerSec = "{0}/s";
    // The icon that pulses, found by name under the counter, and the pulse itself.
    static constexpr const char* MONEY_ICON = "MoneyIcon";
    static constexpr float PULSE_SCALE = 1.25f;
    static constexpr float PULSE_SECONDS = 0.1f;

    engine::UILabel* _MoneyLabel = nullptr;
    engine::UILabel* _ProfitLabel = nullptr;

    void OnComponentAwake() override;
    void OnComponentInit() override;
    std::vector<Message::MessageName>& AddMessage() override;
    void HandleMessage(const Message::MessageBody& message) override;

private:
    void ShowMoney();
    void ShowProfit();
    void PulseIcon();
};
