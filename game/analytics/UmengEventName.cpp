/*
 * Uses the enum value as an index into a table of names, so the table must keep the enum's order:
 * spin is 2 and kNames[2] is "spin".
 */
#include "game/analytics/UmengEventName.h"

#include <array>

std::string UmengEventNameText(UmengEventName eventName) {
    static constexpr std::array<const char*, 16> kNames = {
        "free_upgrade", "speed_up",      "spin",          "offline",      "unlock_food",          "ballon",
        "quick_buy",    "offline_box",   "check_in",      "online_reward", "invest_video",         "mysterious_box_video",
        "video_ads_event", "open_page",  "daily_task_complete", "mysterious_box_complete_all",
    };
    const auto index = static_cast<std::size_t>(eventName);
    // Values outside 0 to 15 give an empty name; a negative one becomes a huge index and fails the
    // same test.
    return index < kNames.size() ? kNames[index] : "";
}
