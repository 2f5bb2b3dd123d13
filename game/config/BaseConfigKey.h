#pragma once
// The keys of the BaseConfig table. A key's text is its member name exactly as written here.
#include <array>
#include <cstdint>
#include <string_view>

enum class BaseConfigKey : std::int32_t {
    goldfood_cd = 0,
    goldfood_click_times = 1,
    goldfood_money_reward_times = 2,
    goldfood_daily_max = 3,
    free_quickbuy_max = 4,
    free_food_max = 5,
    luckywheel_reset_time = 6,
    luckywheel_spin_times = 7,
    luckywheel_ad_show = 8,
    online_chest_cd = 9,
    online_chest_reward_random = 10,
    online_chest_extra_reward_num = 11,
    online_chest_get_times = 12,
    one_rose_exp = 13,
    free_invest_video_times = 14,
    speed_up_multi = 15,
    speed_up_time_once = 16,
    free_rose_claim_times = 17,
    free_rose_claim_num = 18,
    ballon_cd = 19,
    offline_max_time = 20,
    offline_box_max_num = 21,
    food_delete_multi = 22,
    free_upgrade_period_times = 23,
    free_upgrade_max_times = 24,
    shop_unlock_user_level = 25,
    challenge_unlock_user_level = 26,
    goldfood_unlock_user_level = 27,
    luckywheel_unlock_user_level = 28,
    ballon_unlock_user_level = 29,
    invest_unlock_user_level = 30,
    speed_up_unlock_user_level = 31,
    free_upgrade_money_multi = 32,
    offline_box_drop_level = 33,
    special_reward_spin_time = 34,
    special_reset_time = 35,
    special_ad_show = 36,
};

// Number of keys.
inline constexpr int BaseConfigKeyCount = 37;

// The key text of a member ("speed_up_multi"); empty for a value outside the enumeration.
std::string_view BaseConfigKeyName(BaseConfigKey key);
