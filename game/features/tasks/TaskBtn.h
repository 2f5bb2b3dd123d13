#pragma once
// The task button of the main screen. It opens at challenge_unlock_user_level; once open it shows
// a red point while a reached challenge or achievement waits to be claimed. A click opens
// TaskView.
//
// Template members (object names under the button), beside those of UnlockByLevelBtn:
// "_RedPoint".
#include "game/features/unlock/UnlockByLevelBtn.h"

class TaskBtn : public UnlockByLevelBtn {
public:
    static constexpr const char* FLY_SPRITE = "TaskMoveIcon";
    // Where the table places the button's fly-in target; the icon flies to the button itself.
    static constexpr engine::Vector3 TARGET_POS{729, 28, 0};

    std::string _RedPoint = "RedPoint";

    bool IsRedPointShown() const;
    void OnComponentAwake() override;

protected:
    BaseConfigKey UnlockKey() const override { return BaseConfigKey::challenge_unlock_user_level; }
    std::string FlyingSprite() const override { return FLY_SPRITE; }
    WindowID FeatureWindow() const override { return WindowID::TaskView; }
    void AddFeatureMessages(std::vector<Message::MessageName>& names) override;
    void HandleFeatureMessage(const Message::MessageBody& message) override;
    void RefreshFeature() override;

private:
    void ShowRedPoint(bool shown);

    engine::GameObject* redPoint = nullptr;
};
