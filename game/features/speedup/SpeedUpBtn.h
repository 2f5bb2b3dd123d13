#pragma once
// The speed-up button of the main screen. It opens at speed_up_unlock_user_level; once open it
// shows, while a speed-up runs, a running background, an animation and the time left, and a
// red point while today's free speed-up is still to be taken. A click opens SpeedUpView.
//
// Template members (object names under the button), beside those of UnlockByLevelBtn:
// "_RunningBg", "_RunningAnim", "_TimeLabel" (label), "_RedPoint".
#include "game/features/unlock/UnlockByLevelBtn.h"

class SpeedUpBtn : public UnlockByLevelBtn {
public:
    static constexpr const char* FLY_SPRITE = "SpeedUpMoveIcon";
    // Where the table places the button's fly-in target; the icon flies to the button itself.
    static constexpr engine::Vector3 TARGET_POS{0, 28, 0};

    std::string _RunningBg = "RunningBg";
    std::string _RunningAnim = "RunningAnim";
    std::string _TimeLabel = "TimeLabel";
    std::string _RedPoint = "RedPoint";

    void OnComponentAwake() override;

protected:
    BaseConfigKey UnlockKey() const override { return BaseConfigKey::speed_up_unlock_user_level; }
    std::string FlyingSprite() const override { return FLY_SPRITE; }
    WindowID FeatureWindow() const override { return WindowID::SpeedUpView; }
    void AddFeatureMessages(std::vector<Message::MessageName>& names) override;
    void HandleFeatureMessage(const Message::MessageBody& message) override;
    void RefreshFeature() override;

private:
    void ShowRunning(bool running);
    void ShowTime();
    void ShowRedPoint();

    engine::GameObject* runningBg = nullptr;
    engine::GameObject* runningAnim = nullptr;
    engine::UILabel* timeLabel = nullptr;
    engine::GameObject* redPoint = nullptr;
};
