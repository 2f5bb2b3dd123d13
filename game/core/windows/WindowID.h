#pragma once
// Identifiers of the game's windows. Values 3, 6, 8, 14 and 18 are not assigned.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

enum class WindowID : std::int32_t {
    Invaild = 0,
    Loading = 1,
    MainView = 2,
    ShopView = 4,
    InvestView = 5,
    HintView = 7,
    TurnTableView = 9,
    SpeedUpView = 10,
    TaskView = 11,
    CurrencyAnimView = 12,
    OfflineView = 13,
    LevelUpView = 15,
    UnlockFoodView = 16,
    CheckInView = 17,
    RewardView = 19,
    RedeemView = 20,
    UnlockUserLevelUpView = 21,
    EmailView = 22,
    GuideView = 23,
    WarningView = 24,
    SettingView = 25,
    RateUsView = 26,
    MysteriousBoxView = 27,
    WaitingView = 28,
    MysteriousRewardView = 29,
    TurnTableInfoView = 30,
    NetLoadingView = 31,
    MilestoneView = 32,
    RaffleView = 34,
};

// The enumeration name of an ID ("MainView"); the number as text for an unassigned value.
std::string WindowIDName(WindowID id);
// The ID of an enumeration name, or none.
std::optional<WindowID> WindowIDFromName(std::string_view name);
