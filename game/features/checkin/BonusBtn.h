#pragma once
// The main screen's entry to the daily rewards: opens the check-in window, and shows a red point
// while the check-in or an online reward waits. It reads both when it is created and then
// follows the bus.
#include "game/core/ComponentBase.h"

namespace engine {
class GameObject;
}

class BonusBtn : public ComponentBase {
public:
    // The red point shown while something can be claimed (set in the template).
    engine::GameObject* _RedPoint = nullptr;

    bool isCheckInEnable = false;
    bool isOnlineReceivable = false;

    void OnComponentAwake() override;
    void OnComponentInit() override;
    std::vector<Message::MessageName>& AddMessage() override;
    void HandleMessage(const Message::MessageBody& message) override;

    bool IsRedPointShown() const { return isCheckInEnable || isOnlineReceivable; }

private:
    void UpdateRedPoint();
};
