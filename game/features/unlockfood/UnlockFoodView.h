#pragma once
// The unlock window of a newly reached dish level: the dish, its level and its unlock bonus.
// A bonus without a video is taken with "ClaimBtn"; one that needs a video shows "VideoBtn"
// and "CloseBtn" (close without the bonus). Every way out closes the window, may show an
// interstitial after a cash bonus, and asks the guide whether the mysterious box is next.
#include "game/config/tables/FoodInfoCSVAutoModel.h"
#include "game/ui/base/WindowBase.h"

#include <memory>

class UnlockFoodView : public WindowBase {
public:
    static constexpr const char* CLAIM_BUTTON = "ClaimBtn";
    static constexpr const char* VIDEO_BUTTON = "VideoBtn";
    static constexpr const char* CLOSE_BUTTON = "CloseBtn";
    static constexpr const char* REWARD_ICON = "RewardIcon";
    static constexpr const char* REWARD_LABEL = "RewardLabel";
    static constexpr const char* FOOD_SPRITE = "FoodSprite";
    static constexpr const char* LEVEL_LABEL = "LevelLabel";
    static constexpr const char* NAME_LABEL = "NameLabel";
    static constexpr const char* CASH_SPRITE = "Cash";
    static constexpr const char* LEVEL_FORMAT = "Lv.{0}";

    void OnShowWindow(ContextPtr baseWindowContextData) override;

private:
    // Shared with the video request, which may answer after the window has gone.
    struct Offer {
        FoodInfoCSVAutoModel row;
        bool done = false;
    };

    void OnVideoClick();
    // Pays the bonus (once), then ends the window.
    static void Claim(const std::shared_ptr<Offer>& offer);
    // Closes the window, offers an interstitial after a cash bonus, posts the guide check.
    static void Finish(const std::shared_ptr<Offer>& offer);
    static bool IsCash(const FoodInfoCSVAutoModel& row);

    std::shared_ptr<Offer> offer;
};
