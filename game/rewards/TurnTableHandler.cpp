/*
 * Keeps the spin count and draws the wheel's results. Construction restores the saved count and
 * refill marks, loads the rows and video counts, builds the weight list once and then checks for a
 * due refill. SpinAndGetResult draws from that list, and GetTurnTableReward turns the id it
 * returns back into a row. A table or config error leaves the part it feeds empty or unchanged
 * instead of stopping construction.
 */
#include "game/rewards/TurnTableHandler.h"

#include "game/config/AutoCsvReaderManager.h"
#include "game/config/BaseConfigManager.h"
#include "game/config/CsvLoadError.h"
#include "game/core/Debugger.h"
#include "game/persistence/LocalPrefsManager.h"
#include "game/progress/TaskManager.h"
#include "game/registry/InstanceManager.h"
#include "game/runtime/time/TimeUtils.h"

#include <algorithm>
#include <cmath>
#include <numeric>

TurnTableHandler::TurnTableHandler() {
    auto& prefs = LocalPrefsManager::Instance();
    updateRecord = prefs.DailyTurnTableUpdateRecord();
    remainTimes = prefs.SpinRemainTimes();
    try {
        rows = AutoCsvReaderManager::Instance().LuckyWheelCSVAutoModelList();
    } catch (const CsvLoadError&) {
        // Logged by the table reader; a wheel without slots.
    }
    try {
        videoTimes = BaseConfigManager::Instance().SpinVideoTimes();
    } catch (const CsvLoadError& error) {
        Debugger::LogError(std::string("lucky wheel: no video spins: ") + error.what());
    }
    weightList = WeightList(rows);
    // Runs after the saved marks and count are read, since it compares against the marks and
    // overwrites the count.
    RefillCheck();
}

void TurnTableHandler::RefillCheck() {
    std::vector<int> hours;
    int spinTimes = 0;
    // Both values must load before anything changes; a failure here leaves the marks and the count
    // as they were.
    try {
        auto& config = BaseConfigManager::Instance();
        hours = config.SpinResetTime();
        spinTimes = config.SpinResetAddTimes();
    } catch (const CsvLoadError& error) {
        Debugger::LogError(std::string("lucky wheel: no refill: ") + error.what());
        return;
    }
    const int hourNow = TimeUtils::GetDateTime(TimeUtils::GetLocalTimeStamp(true)).hour;
    bool refilled = false;
    for (int hour : hours) {
        const std::string key = std::to_string(hour);
        // An hour counts once it has been reached and is not yet marked. With hours 8 and 20, a
        // first check at 21 marks both and sets the count once more to the same value; a check at
        // 9 marks only 8.
        if (updateRecord.count(key) > 0 || hourNow < hour) continue;
        updateRecord[key] = true;
        // The count is set, not added to: hours missed together give one refill's worth.
        remainTimes = spinTimes;
        refilled = true;
    }
    if (!refilled) return;
    auto& prefs = LocalPrefsManager::Instance();
    prefs.SetDailyTurnTableUpdateRecord(updateRecord);
    prefs.SetSpinRemainTimes(remainTimes);
}

// Compares the exact number of spins left, not the number made: with video counts 1 and 2, the
// last two spins need a video.
bool TurnTableHandler::IsVideo() const { return std::find(videoTimes.begin(), videoTimes.end(), remainTimes) != videoTimes.end(); }

bool TurnTableHandler::CanPick() const {
    return std::any_of(weightList.begin(), weightList.end(), [](const auto& entry) { return entry.weight > 0; });
}

std::optional<int> TurnTableHandler::SpinAndGetResult() {
    if (remainTimes <= 0) return std::nullopt;
    if (!CanPick()) {
        Debugger::LogError("lucky wheel: no slot has a positive weight; the spin is refused");
        return std::nullopt;
    }
    const int result = RandomUtil::GetRandomNumberByWeight(weightList);
    // The reduced count is saved before the task manager hears of the spin. Without a registry the
    // spin still goes through and is just not counted for challenges.
    --remainTimes;
    LocalPrefsManager::Instance().SetSpinRemainTimes(remainTimes);
    if (InstanceManager::HasInstance()) {
        if (TaskManager* tasks = InstanceManager::Instance().TaskManager()) tasks->OnLuckWheelSpin();
    }
    return result;
}

std::optional<LuckyWheelCSVAutoModel> TurnTableHandler::GetTurnTableReward(int id) const {
    const auto it = std::find_if(rows.begin(), rows.end(), [id](const auto& row) { return row.wheel_reward_id == id; });
    if (it == rows.end()) return std::nullopt;
    return *it;
}

// Integer division drops the fraction: 8 slots give -45, while 7 give -51.
int TurnTableHandler::SlotStep(int count) { return count > 0 ? -360 / count : 0; }

// Slot 3 of 8 gives -(-45 x 3) - 2880 = -2745.
int TurnTableHandler::TargetRotation(int count, int result) { return -(SlotStep(count) * result) - FULL_TURNS_DEGREES; }

std::vector<RandomUtil::RandomObject> TurnTableHandler::WeightList(const std::vector<LuckyWheelCSVAutoModel>& rows) {
    std::vector<RandomUtil::RandomObject> list;
    list.reserve(rows.size());
    for (const auto& row : rows) list.emplace_back(row.wheel_reward_weight, row.wheel_reward_id);
    return list;
}

std::vector<int> TurnTableHandler::ChanceTenths(const std::vector<LuckyWheelCSVAutoModel>& rows) {
    const std::vector<double> chances = RandomUtil::GetChancesByWeight(WeightList(rows));
    std::vector<int> tenths(chances.size(), 0);
    if (std::all_of(chances.begin(), chances.end(), [](double c) { return c <= 0; })) return tenths;
    int given = 0;
    std::vector<double> remainders(chances.size(), 0);
    for (std::size_t i = 0; i < chances.size(); ++i) {
        // Rounds down first and keeps the lost fraction. Three equal weights give 333.33 each, so
        // 333 three times and 999 handed out; the missing tenth goes to the first row, for 334,
        // 333, 333.
        const double exact = chances[i] * 1000.0;
        tenths[i] = static_cast<int>(std::floor(exact));
        remainders[i] = exact - tenths[i];
        given += tenths[i];
    }
    std::vector<std::size_t> order(chances.size());
    std::iota(order.begin(), order.end(), 0);
    // Largest remainder first; a tie goes to the earlier row. Only rows that can come up take one.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return remainders[a] > remainders[b]; });
    for (std::size_t k = 0; given < 1000 && k < order.size(); ++k) {
        // A row without a chance is passed over, so it keeps showing 0.
        if (chances[order[k]] <= 0) continue;
        ++tenths[order[k]];
        ++given;
    }
    return tenths;
}

// 5 gives "0.5%" and 1000 gives "100.0%".
std::string TurnTableHandler::PercentText(int tenths) {
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + "%";
}
