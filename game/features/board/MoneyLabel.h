#pragma once
// The coin counter of the main screen: the coin balance and the income per second under it. Its
// icon pulses as collected coins arrive (OnMoneyIconScaleChanged).
#include "engine/core/Routine.h"
#include "game/core/ComponentBase.h"
#include "game/ui/base/TemplateRefs.h"

namespace engine {
class GameObject;
class UILabel;
}

class MoneyLabel : public ComponentBase, public TemplateRefs {
public:
    static constexpr const char* ProfitPerSec = "{0}/s";
    // The icon that pulses, found by name under the counter, and the pulse itself: drawn on
    // top, it swells to PULSE_SCALE and back in PULSE_SECONDS each way, and waitForScaleTime
    // after it began it settles at scale 1 and its resting depth.
    static constexpr const char* MONEY_ICON = "MoneyIcon";
    static constexpr float PULSE_SCALE = 1.45f;
    static constexpr float PULSE_SECONDS = 0.02f;
    static constexpr int PULSE_DEPTH = 1000;
    static constexpr int REST_DEPTH = 5;
    static constexpr double waitForScaleTime = 0.1;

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
    engine::Routine SettleIcon(engine::GameObject* icon);

    engine::RoutineId settleRoutine = 0;
};
