/*
 * Supplies game settings as numbers and lists, converting the stored text at first use. An
 * accessor passes its field and key to Cached, which on a miss calls the matching Read function;
 * that runs a converter inside ConvertValue, where the text is fetched from CSVManager.
 * SpinResetTime takes its own path because its values must also pass a range check. Fields are
 * assigned only after a read succeeds.
 */
#include "game/config/BaseConfigManager.h"

#include "game/config/CSVManager.h"
#include "game/config/CsvCellConverter.h"
#include "game/config/CsvFormatError.h"
#include "game/config/CsvLoadError.h"

#include <string>

namespace {

// Converts the value of `key`, re-throwing a format fault with the key and its line.
template <typename Convert>
auto ConvertValue(BaseConfigKey key, Convert convert) {
    // The text is fetched outside the try block, so an error from the lookup itself passes through
    // unchanged.
    CSVManager& csv = CSVManager::Instance();
    const std::string& value = csv.BaseConfigValue(key);
    try {
        return convert(value);
    } catch (const CsvFormatError& error) {
        const std::string name(BaseConfigKeyName(key));
        std::string reason = "the value \"" + value + "\" of key \"" + name + "\"";
        // In a list the fault may lie in one element, so that piece is named beside the whole
        // value; for a single number the two are usually equal and the addition is left out.
        if (error.text() != value) reason += " (the piece \"" + error.text() + "\")";
        reason += " is not " + error.expected();
        throw CsvLoadError(std::string(CSVManager::CSVFolder) + "BaseConfig", csv.BaseConfigLine(name), "config_value",
                           value, reason);
    }
}

}  // namespace

int BaseConfigManager::ReadInt(BaseConfigKey key) {
    return ConvertValue(key, [](const std::string& value) { return CsvCellConverter::GetIntNum(value); });
}

double BaseConfigManager::ReadDouble(BaseConfigKey key) {
    return ConvertValue(key, [](const std::string& value) { return CsvCellConverter::GetDoubleNum(value); });
}

std::vector<int> BaseConfigManager::ReadIntList(BaseConfigKey key) {
    // Unlike a list cell of a typed table, an empty value is one empty piece, and so an error.
    return ConvertValue(key, [](const std::string& value) {
        return value.empty() ? std::vector<int>{CsvCellConverter::GetIntNum(value)} : CsvCellConverter::GetIntListNum(value);
    });
}

// The type of the cache field picks the overload, and with it the conversion: int, double or list.
int BaseConfigManager::Cached(int& cache, BaseConfigKey key) {
    if (cache != -1) return cache;
    cache = ReadInt(key);
    return cache;
}

double BaseConfigManager::Cached(double& cache, BaseConfigKey key) {
    // Comparing exactly is sound here, since -1 has an exact double representation and the field
    // is initialised to it.
    if (cache != -1) return cache;
    cache = ReadDouble(key);
    return cache;
}

// A list has no spare value to mean unread, so an optional carries that state.
const std::vector<int>& BaseConfigManager::Cached(std::optional<std::vector<int>>& cache, BaseConfigKey key) {
    if (!cache) cache = ReadIntList(key);
    return *cache;
}

int BaseConfigManager::SpinResetAddTimes() { return Cached(spinResetAddTimes, BaseConfigKey::luckywheel_spin_times); }
const std::vector<int>& BaseConfigManager::SpinResetTime() {
    // A stored list has already passed the check below, so it is returned at once.
    if (spinResetTime) return *spinResetTime;
    const BaseConfigKey key = BaseConfigKey::luckywheel_reset_time;
    std::vector<int> hours = ReadIntList(key);
    for (int hour : hours) {
        // Both ends are allowed: 0 and 23 pass, while 24 or -1 stops at the first such hour and
        // refuses the whole list.
        if (hour >= 0 && hour <= 23) continue;
        CSVManager& csv = CSVManager::Instance();
        const std::string name(BaseConfigKeyName(key));
        const std::string& value = csv.BaseConfigValue(key);
        throw CsvLoadError(std::string(CSVManager::CSVFolder) + "BaseConfig", csv.BaseConfigLine(name), "config_value", value,
                           "the hour " + std::to_string(hour) + " in the value \"" + value + "\" of key \"" + name +
                               "\" is not an hour of the day (0-23)");
    }
    // Stored last, after all hours have passed; storing earlier would let the next call return a
    // refused list.
    spinResetTime = std::move(hours);
    return *spinResetTime;
}
const std::vector<int>& BaseConfigManager::SpinVideoTimes() { return Cached(spinVideoTimes, BaseConfigKey::luckywheel_ad_show); }
int BaseConfigManager::SpeedUpOnce() { return Cached(speedUpOnce, BaseConfigKey::speed_up_time_once); }
int BaseConfigManager::SpeedUpMulti() { return Cached(speedUpMulti, BaseConfigKey::speed_up_multi); }
int BaseConfigManager::ShopBtnUnlockLevel() { return Cached(shopBtnUnlockLevel, BaseConfigKey::shop_unlock_user_level); }
int BaseConfigManager::SpeedUpBtnUnlockLevel() {
    return Cached(speedUpBtnUnlockLevel, BaseConfigKey::speed_up_unlock_user_level);
}
int BaseConfigManager::LuckWheelBtnUnlockLevel() {
    return Cached(luckWheelBtnUnlockLevel, BaseConfigKey::luckywheel_unlock_user_level);
}
int BaseConfigManager::InvestUnlockLevel() { return Cached(investUnlockLevel, BaseConfigKey::invest_unlock_user_level); }
int BaseConfigManager::BallonUnlockLevel() { return Cached(ballonUnlockLevel, BaseConfigKey::ballon_unlock_user_level); }
int BaseConfigManager::BallonCd() { return Cached(ballonCd, BaseConfigKey::ballon_cd); }
// The key says challenge where the accessor says task; error messages show the key's name.
int BaseConfigManager::TaskBtnUnlockLevel() { return Cached(taskBtnUnlockLevel, BaseConfigKey::challenge_unlock_user_level); }
int BaseConfigManager::OfflinePresentBoxLevel() {
    return Cached(offlinePresentBoxLevel, BaseConfigKey::offline_box_drop_level);
}
// The field is a double, so a fraction such as 0.5 survives; an int field would select ReadInt.
double BaseConfigManager::DeleteFoodMulti() { return Cached(deleteFoodMulti, BaseConfigKey::food_delete_multi); }
double BaseConfigManager::QuickBuyFoodMulti() { return Cached(quickBuyFoodMulti, BaseConfigKey::free_upgrade_money_multi); }
int BaseConfigManager::VideoInvestLimit() { return Cached(videoInvestLimit, BaseConfigKey::free_invest_video_times); }
// The table calls this feature special, so look for special_reward_spin_time and special_ad_show
// when changing its settings.
int BaseConfigManager::MysteriousBoxMaxTimes() {
    return Cached(mysteriousBoxMaxTimes, BaseConfigKey::special_reward_spin_time);
}
// Goes through Cached, so the numbers are converted but not range-checked as the reset hours are.
const std::vector<int>& BaseConfigManager::MysteriousBoxVideoTimes() {
    return Cached(mysteriousBoxVideoTimes, BaseConfigKey::special_ad_show);
}
