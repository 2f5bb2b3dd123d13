#pragma once
// The reward of one mysterious-box opening, shown like the list items and granted by the claim
// button: coins for profit seconds, whole cash for cash, nothing on the device for a gift card
// (its hint says the server sends it by e-mail).
#include "game/cashout/MysteriousBoxRewardModel.h"
#include "game/ui/base/WindowBase.h"

#include <memory>

class MysteriousRewardView : public WindowBase {
public:
    static constexpr const char* REWARD_ICON = "RewardIcon";
    static constexpr const char* REWARD_LABEL = "RewardNumber";
    static constexpr const char* GIFT_CARD_HINT = "GiftCardHint";
    static constexpr const char* CLAIM_BUTTON = "ClaimBtn";

    std::shared_ptr<MysteriousBoxRewardModel> rewardModel;

    void OnShowWindow(ContextPtr baseWindowContextData) override;
    void OnWindowHideShow(ContextPtr baseWindowContextData) override;
    void OnClaimClick();

private:
    void Show(const ContextPtr& context);
    bool claimed = false;
};
