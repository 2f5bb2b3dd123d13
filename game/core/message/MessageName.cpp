/*
 * Turns a message name into its log text by using the enum value as an index into a fixed table.
 */
#include "game/core/message/MessageName.h"

namespace Message {

const char* ToString(MessageName name) {
    // Position is the only link to the enum: index 2 must hold "OnMoneyChanged". A new member
    // needs its text at the same position and a higher kMessageNameCount.
    static const char* const kNames[kMessageNameCount] = {
        "OnWindowShow", "OnWindowClose", "OnMoneyChanged", "FoodPriceChanged", "AddFoodToPlate",
        "MoveFoodToPlate", "DeleteFood", "MergeFood", "ChangeFoodPos", "OnProfitPerSecChanged",
        "OnUserExpChanged", "OnUserLevelChanged", "OnInvestStateChange", "OnCashChanged", "OnTicketChanged",
        "OnDailyChallegeComplete", "OnAchievementComplete", "OnSpeedUpTimeChanged", "OnSpeedUpStateChanged",
        "ChangeLanguageAction", "OnMoneyIconScaleChanged", "OnFoodDragStart", "OnFoodDragRelease",
        "OnFoodRecycleInTrash", "OnFoodBackToOrigin", "OnRedeemItemClick", "OnTaskReachTheGoal",
        "OnTaskRewardedDone", "OnOnlineStateChange", "OnCheckInRewarded", "ShowMergeGuide",
        "CheckMysteriouBoxGuide", "EmailChanged", "UserTypeChanged", "GuideMysteriousBoxClicked",
        "LoginSuccessAction", "MilestoneReceiveAction",
    };
    const int i = static_cast<int>(name);
    // The range test comes before the lookup, so a cast value such as -1 or 37 gives "?".
    return i >= 0 && i < kMessageNameCount ? kNames[i] : "?";
}

}  // namespace Message
