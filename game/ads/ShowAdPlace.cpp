/*
 * Turns a placement into its report name by using the enum number as a table index.
 */
#include "game/ads/ShowAdPlace.h"

#include <array>

std::string ShowAdPlaceName(ShowAdPlace place) {
    // The order must match the enum numbers. A new place needs the size raised and its name added;
    // a gap would leave a null pointer.
    static constexpr std::array<const char*, 15> names = {
        "Null",       "SpeedUp",      "Spin",          "FoodShop",       "Offline",
        "UnlockFood", "Ballon",       "QuickBuy",      "Invest",         "OfflineBox",
        "CheckIn",    "OnlineReward", "SpecialReward", "LuckySpinVideo", "MysteriousIntersAds",
    };
    const auto index = static_cast<int>(place);
    if (index < 0 || index >= static_cast<int>(names.size())) return std::to_string(index);
    return names[static_cast<std::size_t>(index)];
}
