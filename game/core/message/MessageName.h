#pragma once
// Every message the game posts on the bus. The values are fixed: tools and logs refer to them.

namespace Message {

enum class MessageName : int {
    OnWindowShow = 0,
    OnWindowClose = 1,
    OnMoneyChanged = 2,
    FoodPriceChanged = 3,
    AddFoodToPlate = 4,
    MoveFoodToPlate = 5,
    DeleteFood = 6,
    MergeFood = 7,
    ChangeFoodPos = 8,
    OnProfitPerSecChanged = 9,
    OnUserExpChanged = 10,
    OnUserLevelChanged = 11,
    OnInvestStateChange = 12,
    OnCashChanged = 13,
    OnTicketChanged = 14,
    OnDailyChallegeComplete = 15,
    OnAchievementComplete = 16,
    OnSpeedUpTimeChanged = 17,
    OnSpeedUpStateChanged = 18,
    ChangeLanguageAction = 19,
    OnMoneyIconScaleChanged = 20,
    OnFoodDragStart = 21,
    OnFoodDragRelease = 22,
    OnFoodRecycleInTrash = 23,
    OnFoodBackToOrigin = 24,
    OnRedeemItemClick = 25,
    OnTaskReachTheGoal = 26,
    OnTaskRewardedDone = 27,
    OnOnlineStateChange = 28,
    OnCheckInRewarded = 29,
    ShowMergeGuide = 30,
    CheckMysteriouBoxGuide = 31,
    EmailChanged = 32,
    UserTypeChanged = 33,
    GuideMysteriousBoxClicked = 34,
    LoginSuccessAction = 35,
    MilestoneReceiveAction = 36,
};

inline constexpr int kMessageNameCount = 37;

// The member's name as written above ("OnMoneyChanged"), for logs.
const char* ToString(MessageName name);

}  // namespace Message
