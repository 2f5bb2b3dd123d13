#pragma once
// The food shop button of the main screen: it opens at shop_unlock_user_level and then opens
// ShopView.
#include "game/features/unlock/UnlockByLevelBtn.h"

class ShopBtn : public UnlockByLevelBtn {
public:
    static constexpr const char* FLY_SPRITE = "ShopMoveIcon";
    // Where the table places the button's fly-in target; the icon flies to the button itself.
    static constexpr engine::Vector3 TARGET_POS{873, 28, 0};

protected:
    BaseConfigKey UnlockKey() const override { return BaseConfigKey::shop_unlock_user_level; }
    std::string FlyingSprite() const override { return FLY_SPRITE; }
    WindowID FeatureWindow() const override { return WindowID::ShopView; }
};
