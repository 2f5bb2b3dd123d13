#pragma once
// The balloon of the main screen. From ballon_unlock_user_level on, whenever no balloon is up and
// ballon_cd seconds of game time have passed since the last balloon event, it draws a reward
// (BalloHandler) and, if there is one, floats a balloon across the strip above the board: a slow
// sweep from side to side with a gentle bob, kept inside the strip so it never lies over a plate.
// A tap opens the reward dialog (some balloons only for a video); once the reward is granted the
// balloon goes and the interval starts again. Closing the dialog unclaimed leaves it up.
//
// Template members: "_Ballon" (the balloon object, with a collider and a button), "HalfWidth" and
// "BobHeight" (the flight's reach around this object, UI units), "SweepSeconds" (one crossing).
#include "engine/core/Vector3.h"
#include "game/core/ComponentBase.h"
#include "game/persistence/records/BallonRewardSaveModel.h"
#include "game/rewards/BalloHandler.h"

#include <memory>
#include <optional>
#include <string>

namespace engine {
class GameObject;
}

class BallonItem : public ComponentBase {
public:
    std::string _Ballon = "Ballon";
    float HalfWidth = 300;
    float BobHeight = 14;
    float SweepSeconds = 12;

    bool IsUnlocked() const { return isUnlocked; }
    bool IsShown() const;
    const std::optional<BallonRewardSaveModel>& CurrentReward() const { return currentReward; }
    engine::GameObject* Ballon() const { return ballon; }
    // Where the balloon is `seconds` into its flight, relative to this object.
    engine::Vector3 FlightPoint(double seconds) const;

    void OnComponentAwake() override;
    void OnComponentInit() override;
    void OnComponentUpdate() override;
    std::vector<Message::MessageName>& AddMessage() override;
    void HandleMessage(const Message::MessageBody& message) override;

    // The balloon was tapped.
    void OnBallonClick();

private:
    void Unlock();
    void Show();
    void OnRewardClaimed();

    engine::GameObject* ballon = nullptr;
    int interval = 0;
    double lastBallonTime = 0;
    int unlockLevel = 0;
    bool levelKnown = false;  // the configuration named a level (a broken one keeps balloons off)
    bool isUnlocked = false;
    std::unique_ptr<BalloHandler> handler;
    std::optional<BallonRewardSaveModel> currentReward;
    // Game time the current balloon came up.
    double shownAt = 0;
};
