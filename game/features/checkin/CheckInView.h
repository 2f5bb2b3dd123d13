#pragma once
// The daily rewards window: the seven check-in days with today's claim, and the online
// milestones of today with their progress bar and claim. Both claims pay through the reward
// dialog; the window is filled when shown and again only after a claim.
#include "game/config/tables/DailyCheckCSVAutoModel.h"
#include "game/config/tables/OnlineRewardCSVAutoModel.h"
#include "game/ui/base/WindowBase.h"

#include <string>
#include <vector>

class CheckInView : public WindowBase {
public:
    // Object names in the template.
    static constexpr const char* CLAIM_BUTTON = "ClaimBtn";
    static constexpr const char* ONLINE_CLAIM_BUTTON = "OnlineClaimBtn";
    // A claim button's words, "Not yet" while it is grey.
    static constexpr const char* CLAIM_LABEL = "Label";
    static constexpr const char* CLOSE_BUTTON = "CloseBtn";
    static constexpr const char* ONLINE_BAR = "OnlineBar";
    // Day items "Day1" … "Day7" and online items "Online1" …, each with children "Icon" and "Num"
    // (and "Title" for a day, "Time" for an online item).
    static constexpr const char* DAY_ITEM = "Day{0}";
    static constexpr const char* DAY_TITLE = "Day {0}";
    static constexpr const char* ONLINE_ITEM = "Online{0}";

    // Fill of the online bar: `rows` in table order, `pos` milestones reached, `seconds` online today.
    // Whether day `day` of the week shows its tick: every day before the current one, and the
    // current one too once it is claimed (the check-in is then not available).
    static bool IsDayClaimed(int day, int currentDay, bool checkInAvailable) {
        return checkInAvailable ? day < currentDay : day <= currentDay;
    }
    static float OnlineProgress(const std::vector<OnlineRewardCSVAutoModel>& rows, int pos, int seconds);

    void OnShowWindow(ContextPtr baseWindowContextData) override;

    // What the two claim buttons do (nothing while their reward is unavailable).
    void OnCheckInClick();
    void OnOnlineClick();

private:
    void Bind();
    void FillCheckInItems();
    void FillOnlineItems();
    void RefreshCheckInButton();
    void RefreshOnlineButton();
    void SetButtonGray(const char* name, bool gray);

    std::vector<DailyCheckCSVAutoModel> checkInRows;
    std::vector<OnlineRewardCSVAutoModel> onlineRows;
};
