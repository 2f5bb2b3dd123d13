#pragma once
// Where in the game a video or an interstitial was asked for; its member name goes out with
// every ad impression report.
#include <string>

enum class ShowAdPlace {
    Null = 0,
    SpeedUp = 1,
    Spin = 2,
    FoodShop = 3,
    Offline = 4,
    UnlockFood = 5,
    Ballon = 6,
    QuickBuy = 7,
    Invest = 8,
    OfflineBox = 9,
    CheckIn = 10,
    OnlineReward = 11,
    SpecialReward = 12,
    LuckySpinVideo = 13,
    MysteriousIntersAds = 14,
};

// The member name ("SpeedUp"); the number as text for a value outside the list.
std::string ShowAdPlaceName(ShowAdPlace place);
