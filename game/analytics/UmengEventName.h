#pragma once
// Analytics events; the member name is the event name sent.
#include <string>

enum class UmengEventName {
    free_upgrade = 0,
    speed_up = 1,
    spin = 2,
    offline = 3,
    unlock_food = 4,
    ballon = 5,
    quick_buy = 6,
    offline_box = 7,
    check_in = 8,
    online_reward = 9,
    invest_video = 10,
    mysterious_box_video = 11,
    video_ads_event = 12,
    open_page = 13,
    daily_task_complete = 14,
    mysterious_box_complete_all = 15,
};

// The member name ("free_upgrade", …).
std::string UmengEventNameText(UmengEventName eventName);
