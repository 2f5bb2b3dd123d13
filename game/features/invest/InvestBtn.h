#pragma once
// The invest button of the main screen. It opens at invest_unlock_user_level; once open it shows
// its investor label, and a red point while a finished investment waits to be claimed. A click
// opens InvestView.
//
// Template members (object names under the button), beside those of UnlockByLevelBtn:
// "_InvestorLabel", "_RedPoint".
#include "game/features/unlock/UnlockByLevelBtn.h"

class InvestBtn : public UnlockByLevelBtn {
public:
    static constexpr const char* FLY_SPRITE = "InvestMoveIcon";
    // Where the table places the button's fly-in target; the icon flies to the button itself.
    static constexpr engine::Vector3 TARGET_POS{880, 1544, 0};

    std::string _InvestorLabel = "InvestorLabel";
    std::string _RedPoint = "RedPoint";

    void OnComponentAwake() override;

protected:
    BaseConfigKey UnlockKey() const override { return BaseConfigKey::invest_unlock_user_level; }
    std::string FlyingSprite() const override { return FLY_SPRITE; }
    WindowID FeatureWindow() const override { return WindowID::InvestView; }
    void AddFeatureMessages(std::vector<Message::MessageName>& names) override;
    void HandleFeatureMessage(const Message::MessageBody& message) override;
    void RefreshFeature() override;

private:
    engine::GameObject* investorLabel = nullptr;
    engine::GameObject* redPoint = nullptr;
};
