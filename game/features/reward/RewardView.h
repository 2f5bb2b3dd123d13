#pragma once
// The reward dialog every feature pays out through. It shows the reward of its RewardModel,
// offers the buttons the model allows, plays a rewarded video where one is needed, grants the
// reward to the coin, cash or box manager, runs the feature's completion callback and closes.
// A cash reward claimed without a video may be followed by an interstitial at close.
//
// Buttons (each the child of a slot object that is shown or hidden with it):
//   NormalClaim/ClaimBtn, BottomClaim/ClaimBtn   claim without a video
//   VideoClaim/VideoBtn, ExtraVideo/VideoBtn      claim with a video (plain / with the extra)
//   DoubleVideo/DoubleBtn                         claim twice the reward with a video
//   Close/CloseBtn                                close without a reward
#include "game/ads/ShowAdPlace.h"
#include "game/analytics/UmengEventName.h"
#include "game/features/reward/RewardModel.h"
#include "game/ui/base/WindowBase.h"

#include <memory>

namespace engine {
class UILabel;
class UISprite;
}  // namespace engine

class RewardView : public WindowBase {
public:
    // Which buttons the model allows, decided on showing.
    enum class ButtonMode { Extra, VideoRequired, VideoDouble, Plain };

    // Sprite names of the reward icon.
    static constexpr const char* COINS_SPRITE = "Coins";
    static constexpr const char* CASH_SPRITE = "Cash";
    static constexpr const char* FOOD_BOX_SPRITE = "FoodBox";
    // Slot objects and the button objects inside them.
    static constexpr const char* NORMAL_CLAIM_SLOT = "NormalClaim";
    static constexpr const char* BOTTOM_CLAIM_SLOT = "BottomClaim";
    static constexpr const char* VIDEO_CLAIM_SLOT = "VideoClaim";
    static constexpr const char* EXTRA_VIDEO_SLOT = "ExtraVideo";
    static constexpr const char* DOUBLE_VIDEO_SLOT = "DoubleVideo";
    static constexpr const char* CLOSE_SLOT = "Close";
    static constexpr const char* CLAIM_BUTTON = "ClaimBtn";
    static constexpr const char* VIDEO_BUTTON = "VideoBtn";
    static constexpr const char* DOUBLE_BUTTON = "DoubleBtn";
    static constexpr const char* CLOSE_BUTTON = "CloseBtn";
    static constexpr const char* REWARD_SPRITE = "RewardIcon";
    static constexpr const char* REWARD_LABEL = "RewardNumber";
    static constexpr const char* EXTRA_LABEL = "ExtraLabel";

    engine::UISprite* _RewardSprite = nullptr;
    engine::UILabel* _RewardNumberLabel = nullptr;
    engine::UILabel* _ExtraLabel = nullptr;
    engine::GameObject* _NormalClaimBtn = nullptr;
    engine::GameObject* _BottomClaimBtn = nullptr;
    engine::GameObject* _VideoClaimBtn = nullptr;
    engine::GameObject* _ExtraVideoBtn = nullptr;
    engine::GameObject* _DoubleVideoBtn = nullptr;
    engine::GameObject* _CloseBtn = nullptr;

    std::shared_ptr<RewardModel> rewardModel;
    // Placement and analytics event of the video buttons; kept by the window object.
    ShowAdPlace showAdPlace = ShowAdPlace::Null;
    UmengEventName umengEventName = UmengEventName::free_upgrade;
    // A rewarded video paid for this opening.
    bool IsCurrentPlayVideo = false;
    ButtonMode buttonMode = ButtonMode::Plain;

    // Grants the reward (doubled, or with its extra) and closes. At most once per opening.
    void ClaimReward(bool isDouble, bool hasExtra);
    // Runs the completion callback, closes, and offers a due interstitial after a cash claim
    // made without a video.
    void CloseWindow();

    void OnCreatWindow() override;
    void OnShowWindow(ContextPtr baseWindowContextData) override;
    void OnWindowHideShow(ContextPtr baseWindowContextData) override;

private:
    enum class VideoButton { Claim, Extra, Double };

    void Show(const ContextPtr& contextData);
    void SetButtons();
    void InitShowAdPlace();
    void ShowReward();
    void OnVideoClick(VideoButton button);
    void OnVideoSuccess(VideoButton button);
    void OnCloseClick();
    void ShowInterstitialIfDue();

    // The opening has granted or been closed: later taps and video answers do nothing.
    bool openingDone = false;
};
