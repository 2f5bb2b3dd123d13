/*
 * Names the stored entry behind each property of LocalPrefsManager, where a getter and its setter
 * pass the same constant. The store finds a value by the MD5 digest of this text, so two constants
 * with equal text would share one entry, and a change of one letter, or only of its case, leads to
 * a different entry. The C++ identifiers may be renamed freely; the texts may not. The type of a
 * value is fixed by its accessors, not here.
 */
#pragma once
// The key texts of every saved value. They are the stored names (hashed by the store), so they
// stay exactly as first shipped, misspellings included; renaming one loses that value for players.

struct LocalPrefsConst {
    static constexpr const char* USER_ID = "user_id";
    static constexpr const char* RID = "rid";
    static constexpr const char* CURRENT_OWNED_MONEY = "current_owned_money";
    static constexpr const char* FOOD_TRADE_RECORD = "food_trade_record";
    static constexpr const char* OWNED_FOOD = "owned_food";
    static constexpr const char* MAX_FOOD_LEVEL = "max_food_level";
    static constexpr const char* CURRENT_USER_EXP = "current_user_exp";
    // The text is spelled in full although the identifier is not, so the one must not be copied
    // from the other.
    static constexpr const char* CURREN_USER_LEVEL = "current_user_level";
    static constexpr const char* UNDER_INVEST_RECORD = "under_invest_record";
    // Reserved; nothing reads or writes it (the balloon reward lives under BALLON_CURRENT_REWARD).
    static constexpr const char* CURRENT_BALLON_REWARD = "current_ballon_reward";
    // Holds a map from text to integer, while BALLON_CURRENT_REWARD holds a single text; the two
    // entries are independent.
    static constexpr const char* BALLON_REWARD_RECORD = "ballon_reward_record";
    static constexpr const char* BALLON_CURRENT_REWARD = "ballon_current_reward";
    static constexpr const char* BOX_WAIT_TO_PRESENT = "box_wait_to_present";
    static constexpr const char* LAST_OFFLINE_TIME = "last_offline_time";
    // Offline earnings shown in the offline window and not paid yet (a kill must not lose them).
    static constexpr const char* UNCLAIMED_OFFLINE_REWARD = "unclaimed_offline_reward";
    static constexpr const char* CURRENT_CASH = "current_cash";
    static constexpr const char* SPEED_UP_END_TIME = "speed_up_end_time";
    static constexpr const char* SPEED_UP_IS_FREE = "speed_up_is_free";
    static constexpr const char* DAILY_CHALLENGE_SAVE_MODEL = "daily_challenge_save_model";
    static constexpr const char* DAILY_CHALLENGE_RECEIVE_RECORD = "daily_challenge_receive_record";
    static constexpr const char* ACHIEVEMENT_COMPLETE_RECORD = "achievement_complete_record";
    static constexpr const char* TOTAL_WATCH_VIDEO_TIMES = "total_watch_video_times";
    static constexpr const char* TOTAL_MERGE_TIMES = "total_merge_times";
    static constexpr const char* SPIN_REMAIN_TIMES = "spin_remain_times";
    static constexpr const char* SPIN_REFRESH_TIME = "spin_refresh_time";
    static constexpr const char* LAST_RESET_DAILY_DATA_TIME = "last_reset_daily_data_time";
    // Read and written as LastResetSpecialRewardTime.
    static constexpr const char* LAST_RESET_SPECIAL_OFFER_TIME = "last_reset_special_offer_time";
    // Read and written as DailyTurnTableUpdateRecord.
    static constexpr const char* DAILY_LUCKWHEEL_UPDATE_RECORD = "daily_luckwheel_update_record";
    static constexpr const char* DAILY_OFFLINE_BOX_RECORD = "daily_offline_box_record";
    static constexpr const char* SESSION_TOKEN = "session_token";
    static constexpr const char* CHECK_IN_RECORD = "check_in_record";
    static constexpr const char* DAILY_ONLINE_RECORD = "daily_online_record";
    static constexpr const char* DAILY_ONLINE_RECEIVE_ID = "daily_online_receive_id";
    static constexpr const char* REDEEM_RECORD = "redeem_record";
    // Backs DailyChallengeReachGoalRecord and is separate from DAILY_CHALLENGE_RECEIVE_RECORD,
    // which has its own list.
    static constexpr const char* DAILY_TASK_REACH_GOAL_RECORD = "daily_task_reach_goal_record";
    static constexpr const char* ACHIEVMETN_REACH_GOAL_RECORD = "achievement_reach_goal_record";
    // The text ends in "time", not "times" as the identifier does.
    static constexpr const char* INVEST_VIDEO_REWAREDED_TIMES = "invest_video_rewarded_time";
    static constexpr const char* IS_FIRST_LAUNCH = "is_first_launch";
    static constexpr const char* DOWNLOAD_VERSION = "download_version";
    static constexpr const char* EMAIL_ADDRESS = "email_address";
    // Holds a bool, as SOUND_STATE does: "1" for on and "0" for off before encryption.
    static constexpr const char* MUSIC_STATE = "music_state";
    static constexpr const char* SOUND_STATE = "sound_state";
    static constexpr const char* GAID = "gaid";
    static constexpr const char* GUIDE_RECORD = "guide_record";
    static constexpr const char* SHOULD_SHOW_GUIDE = "should_show_guide";
    static constexpr const char* MYSTERIOUS_BOX_TIMES = "mysterious_box_times";
    static constexpr const char* IS_FIRST_TIME_USE_MYSTERIOUS_BOX = "is_first_time_use_mysterious_box";
    // Holds the number of a UserType, not the server's string: "u_lady" is kept as 4.
    static constexpr const char* USER_TYPE = "user_type";
    static constexpr const char* INVATE_CODE = "invate_code";
    // The text says "invite" while the one of INVATE_CODE says "invate". Making the two alike
    // would orphan one of the saved values.
    static constexpr const char* SUBMIT_INVATE_CODE = "submit_invite_code";
    // The capitals are part of the stored name, since the digest of a lower-case text would
    // differ.
    static constexpr const char* MILESTONE_RECEIVED_COUNT = "Milestone_Received_Count";
    static constexpr const char* CURRENT_TICKETS = "current_tickets";
    // Read and written as ReceiveInterAdsCount.
    static constexpr const char* REVEIVE_MONEY_NO_VIDEO_COUNT = "receive_money_no_video_count";
    // The language the player chose (a column name of the localization table).
    static constexpr const char* GAME_LANGUAGE = "game_language";
};
