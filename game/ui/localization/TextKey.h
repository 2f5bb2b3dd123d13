#pragma once
// Keys of the texts the code builds (formats and hints), in the same scheme as the windows'
// keys: "Assets/Resources/Window/" + window name + ".prefab_" + a word naming the text. Their
// English texts are the constants the code falls back to.

class TextKey {
public:
    // What a greyed button says while pressing it would do nothing yet.
    static constexpr const char* NotYet = "Assets/Resources/Window/TaskView.prefab_NotDone";
    // Main view and its buttons.
    static constexpr const char* PlayerLevel = "Assets/Resources/Window/MainView.prefab_PlayerLevel";
    static constexpr const char* NextBuyShare = "Assets/Resources/Window/MainView.prefab_NextBuyShare";
    static constexpr const char* UnlockLevel = "Assets/Resources/Window/MainView.prefab_UnlockLevel";
    // Settings window.
    static constexpr const char* SettingUserId = "Assets/Resources/Window/SettingView.prefab_UserId";
    static constexpr const char* SettingLevel = "Assets/Resources/Window/SettingView.prefab_Level";
    static constexpr const char* SettingOn = "Assets/Resources/Window/SettingView.prefab_On";
    static constexpr const char* SettingOff = "Assets/Resources/Window/SettingView.prefab_Off";
    // Daily bonus.
    static constexpr const char* CheckInDayNumber = "Assets/Resources/Window/CheckInView.prefab_DayNumber";
    static constexpr const char* OnlineTime = "Assets/Resources/Window/CheckInView.prefab_OnlineTime";
    // Dialogs.
    static constexpr const char* SpeedUpDesc = "Assets/Resources/Window/SpeedUpView.prefab_Desc";
    static constexpr const char* UnlockFoodLevel = "Assets/Resources/Window/UnlockFoodView.prefab_Level";
    // Lucky wheel.
    static constexpr const char* SpinRemainingTimes = "Assets/Resources/Window/TurnTableView.prefab_RemainingTimes";
    static constexpr const char* InvestLeftTimes = "Assets/Resources/Window/InvestView.prefab_LeftTimes";
    static constexpr const char* SpinItemMoney = "Assets/Resources/Window/TurnTableView.prefab_ItemMoney";
    // Mysterious box.
    static constexpr const char* MysteriousBoxRemainingTimes = "Assets/Resources/Window/MysteriousBoxView.prefab_RemainingTimes";
    static constexpr const char* MilestoneTopLevel = "Assets/Resources/Window/MainView.prefab_MilestoneLevel";
    static constexpr const char* MilestoneBarLevel = "Assets/Resources/Window/MilestoneView.prefab_Level";
    static constexpr const char* MysteriousBoxResetAt = "Assets/Resources/Window/MysteriousBoxView.prefab_ResetAt";
    static constexpr const char* SpinRefillHours = "Assets/Resources/Window/TurnTableInfoView.prefab_RefillHours";
    static constexpr const char* SpinRefillCount = "Assets/Resources/Window/TurnTableInfoView.prefab_RefillCount";
    static constexpr const char* InvestPeriod = "Assets/Resources/Window/InvestView.prefab_Period";
    static constexpr const char* RedeemNeedTokens = "Assets/Resources/Window/RedeemView.prefab_NeedTokens";
    static constexpr const char* RedeemFoodCondition = "Assets/Resources/Window/RedeemView.prefab_FoodCondition";
};
