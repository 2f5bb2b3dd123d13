#pragma once
// The lucky wheel's button on the main screen. It opens at luckywheel_unlock_user_level; locked,
// its icon and pointer are grey. Open, the icon turns once every 8 seconds of game time, counted
// from the unlock and from the end of the previous turn. A click opens TurnTableView.
//
// Template members (object names under the button), beside those of UnlockByLevelBtn: "_Pointer".
#include "engine/core/Lifetime.h"
#include "game/features/unlock/UnlockByLevelBtn.h"

namespace engine {
class TweenRotation;
}

class SpinBtn : public UnlockByLevelBtn {
public:
    static constexpr const char* FLY_SPRITE = "SpinMoveIcon";
    // Where the table places the button's fly-in target; the icon flies to the button itself.
    static constexpr engine::Vector3 TARGET_POS{143, 37, 0};
    static constexpr double ROTATE_INTERVAL = 8;
    static constexpr float ROTATE_SECONDS = 1.2f;

    std::string _Pointer = "Pointer";

    // The icon is turning now.
    bool IsRotating() const;

    void OnComponentAwake() override;
    void OnComponentUpdate() override;

protected:
    BaseConfigKey UnlockKey() const override { return BaseConfigKey::luckywheel_unlock_user_level; }
    std::string FlyingSprite() const override { return FLY_SPRITE; }
    WindowID FeatureWindow() const override { return WindowID::TurnTableView; }
    void RefreshFeature() override;

private:
    void Rotate();

    engine::GameObject* iconObject = nullptr;
    engine::GameObject* pointer = nullptr;
    engine::WeakRef<engine::TweenRotation> rotation;
    // Game time the 8 seconds count from; negative while locked.
    double waitFrom = -1;
};
