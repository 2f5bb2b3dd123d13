#pragma once
// Typed, cached reads of the BaseConfig values the game uses. A number is read from the table
// once and kept; -1 marks "not read yet", so a value configured as -1 is simply read again. A
// missing key or a value that does not convert throws CsvLoadError naming the key, and nothing
// is kept, so the next call tries again.
#include "game/config/BaseConfigKey.h"
#include "game/core/Singleton.h"

#include <optional>
#include <vector>

class BaseConfigManager : public Singleton<BaseConfigManager> {
public:
    // Spins set at each lucky-wheel refill (luckywheel_spin_times).
    int SpinResetAddTimes();
    // Hours of the local day at which the wheel refills (luckywheel_reset_time); an hour outside
    // 0-23 is refused like a value that does not convert.
    const std::vector<int>& SpinResetTime();
    // Remaining-spin counts at which the next spin needs a rewarded video (luckywheel_ad_show).
    const std::vector<int>& SpinVideoTimes();
    // Seconds of speed-up per activation (speed_up_time_once).
    int SpeedUpOnce();
    // Profit multiplier and cycle divisor while the speed-up runs (speed_up_multi).
    int SpeedUpMulti();
    // Player levels at which features open.
    int ShopBtnUnlockLevel();
    int SpeedUpBtnUnlockLevel();
    int LuckWheelBtnUnlockLevel();
    int InvestUnlockLevel();
    int TaskBtnUnlockLevel();
    int BallonUnlockLevel();
    // Seconds of game time between two balloons (ballon_cd).
    int BallonCd();
    // Lowest player level that receives offline boxes (offline_box_drop_level).
    int OfflinePresentBoxLevel();
    // Share of a dish's price paid back when it is thrown away (food_delete_multi).
    double DeleteFoodMulti();
    // Multiplier on the quick-buy price giving the free offer's coins (free_upgrade_money_multi).
    double QuickBuyFoodMulti();
    // Investments per day that may be started with a rewarded video (free_invest_video_times).
    int VideoInvestLimit();
    // Mysterious-box opens per day (special_reward_spin_time).
    int MysteriousBoxMaxTimes();
    // Remaining-open counts at which opening needs a rewarded video (special_ad_show).
    const std::vector<int>& MysteriousBoxVideoTimes();

private:
    static int ReadInt(BaseConfigKey key);
    static double ReadDouble(BaseConfigKey key);
    static std::vector<int> ReadIntList(BaseConfigKey key);
    static int Cached(int& cache, BaseConfigKey key);
    static double Cached(double& cache, BaseConfigKey key);
    static const std::vector<int>& Cached(std::optional<std::vector<int>>& cache, BaseConfigKey key);

    int spinResetAddTimes = -1;
    std::optional<std::vector<int>> spinResetTime;
    std::optional<std::vector<int>> spinVideoTimes;
    int speedUpOnce = -1;
    int speedUpMulti = -1;
    int shopBtnUnlockLevel = -1;
    int speedUpBtnUnlockLevel = -1;
    int luckWheelBtnUnlockLevel = -1;
    int investUnlockLevel = -1;
    int taskBtnUnlockLevel = -1;
    int ballonUnlockLevel = -1;
    int ballonCd = -1;
    int offlinePresentBoxLevel = -1;
    double deleteFoodMulti = -1;
    double quickBuyFoodMulti = -1;
    int videoInvestLimit = -1;
    int mysteriousBoxMaxTimes = -1;
    std::optional<std::vector<int>> mysteriousBoxVideoTimes;
};
