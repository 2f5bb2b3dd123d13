/*
 * Turns a configuration key into its table text by using the enum's number as an index into a
 * fixed array.
 */
#include "game/config/BaseConfigKey.h"

std::string_view BaseConfigKeyName(BaseConfigKey key) {
    // The order must follow the enum values: speed_up_multi is 15 and so is the sixteenth entry.
    // Too many entries fail to compile, but too few leave empty names at the end, so change the
    // enum, the count and this list together.
    static constexpr std::array<std::string_view, BaseConfigKeyCount> names = {
        "goldfood_cd",
        "goldfood_click_times",
        "goldfood_money_reward_times",
        "goldfood_daily_max",
        "free_quickbuy_max",
        "free_food_max",
        "luckywheel_reset_time",
        "luckywheel_spin_times",
        "luckywheel_ad_show",
        "online_chest_cd",
        "online_chest_reward_random",
        "online_chest_extra_reward_num",
        "online_chest_get_times",
        "one_rose_exp",
        "free_invest_video_times",
        "speed_up_multi",
        "speed_up_time_once",
        "free_rose_claim_times",
        "free_rose_claim_num",
        "ballon_cd",
        "offline_max_time",
        "offline_box_max_num",
        "food_delete_multi",
        "free_upgrade_period_times",
        "free_upgrade_max_times",
        "shop_unlock_user_level",
        "challenge_unlock_user_level",
        "goldfood_unlock_user_level",
        "luckywheel_unlock_user_level",
        "ballon_unlock_user_level",
        "invest_unlock_user_level",
        "speed_up_unlock_user_level",
        "free_upgrade_money_multi",
        "offline_box_drop_level",
        "special_reward_spin_time",
        "special_reset_time",
        "special_ad_show",
    };
    const auto index = static_cast<std::int32_t>(key);
    // Checked while still signed, because a negative value cast to size_t would become a huge
    // index.
    if (index < 0 || index >= BaseConfigKeyCount) return {};
    return names[static_cast<std::size_t>(index)];
}
