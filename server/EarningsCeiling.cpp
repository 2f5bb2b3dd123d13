/*
 * Works out from the shipped reward tables the most cash a player could earn in a number of days.
 * Load reads the reward tables through CashRows, reduces their rows to figures and builds the
 * object only when every table was usable; the first bad one ends it with an error. TokensWithin
 * then adds the one-off figures, the daily figures times the days, and the best stretch of the
 * check-in cycle. Where luck or choice decides, the best case is taken, so the result leans high.
 */
#include "server/EarningsCeiling.h"

#include "server/CsvTable.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace devserver {
namespace {

constexpr int kCash = 2;
constexpr double kDaySeconds = 86400;

// One cash row: its amount and, where the table has one, a count column (a daily cap, a period).
struct CashRow {
    double amount = 0;
    double count = 0;
    double flag = 0;
};

// The rows of `file` whose `typeColumn` is cash (every row with `everyRow`, other kinds paying 0).
// `countColumn` and `flagColumn` may be empty.
bool CashRows(const std::string& folder, const char* file, const char* typeColumn, const char* amountColumn,
              const std::string& countColumn, const std::string& flagColumn, bool everyRow, std::vector<CashRow>& out,
              std::string& error) {
    const std::string path = folder + "/" + file;
    auto table = CsvTable::Read(path, error);
    if (!table) return false;
    const int type = table->Column(typeColumn);
    const int amount = table->Column(amountColumn);
    const int count = countColumn.empty() ? -1 : table->Column(countColumn);
    const int flag = flagColumn.empty() ? -1 : table->Column(flagColumn);
    // -1 also stands for a column that was not asked for, so an optional one counts as missing
    // only if it was named.
    if (type < 0 || amount < 0 || (!countColumn.empty() && count < 0) || (!flagColumn.empty() && flag < 0)) {
        error = path + ": a reward column is missing";
        return false;
    }
    for (const auto& cells : table->rows) {
        double kind = 0;
        if (!CsvTable::Number(cells[static_cast<std::size_t>(type)], kind)) {
            error = path + ": a reward kind is not a number";
            return false;
        }
        CashRow row;
        // Cells are checked on rows of other kinds too, so a blank amount there also fails the
        // load. CsvTable::Read has made each row as wide as the header, which keeps these indexes
        // in range.
        if (!CsvTable::Number(cells[static_cast<std::size_t>(amount)], row.amount) ||
            (count >= 0 && !CsvTable::Number(cells[static_cast<std::size_t>(count)], row.count)) ||
            (flag >= 0 && !CsvTable::Number(cells[static_cast<std::size_t>(flag)], row.flag))) {
            error = path + ": an amount is not a number";
            return false;
        }
        // Zeroed rather than dropped, so that with `everyRow` the row still holds its place.
        if (kind != kCash) row.amount = 0;
        if (kind == kCash || everyRow) out.push_back(row);
    }
    return true;
}

double Sum(const std::vector<CashRow>& rows) {
    double total = 0;
    for (const auto& r : rows) total += r.amount;
    return total;
}

double SumTimesCount(const std::vector<CashRow>& rows) {
    double total = 0;
    for (const auto& r : rows) total += r.amount * std::max(0.0, r.count);
    return total;
}

}  // namespace

std::optional<EarningsCeiling> EarningsCeiling::Load(const std::string& folder, std::string& error) {
    auto base = CsvTable::Read(folder + "/BaseConfig.csv", error);
    if (!base) return std::nullopt;
    std::map<std::string, std::string> config;
    const int name = base->Column("config_name");
    const int value = base->Column("config_value");
    if (name < 0 || value < 0) {
        error = folder + "/BaseConfig.csv: no config_name/config_value columns";
        return std::nullopt;
    }
    for (const auto& cells : base->rows) {
        config[cells[static_cast<std::size_t>(name)]] = cells[static_cast<std::size_t>(value)];
    }
    auto number = [&](const char* key, double& out) {
        // operator[] yields an empty string for a missing key, which Number refuses, so a key read
        // through this lambda is required.
        if (!CsvTable::Number(config[key], out)) {
            error = folder + "/BaseConfig.csv: " + key + " is not a number";
            return false;
        }
        return true;
    };
    double spinsPerRefill = 0, videoInvests = 0;
    if (!number("luckywheel_spin_times", spinsPerRefill) || !number("free_invest_video_times", videoInvests)) {
        return std::nullopt;
    }
    // "0#12": one refill at each of these hours.
    const std::string& hours = config["luckywheel_reset_time"];
    // The hours are separated by '#', so "0#12" has one separator and gives 2 refills. A missing
    // key gives 0, and with it a wheel figure of 0.
    const double refills = hours.empty() ? 0 : static_cast<double>(std::count(hours.begin(), hours.end(), '#') + 1);

    Figures f;
    std::vector<CashRow> rows;
    auto read = [&](const char* file, const char* type, const char* amount, const std::string& count = {},
                    const std::string& flag = {}, bool everyRow = false) {
        // `rows` is shared by the reads below, so each figure has to be taken before the next read
        // replaces it.
        rows.clear();
        return CashRows(folder, file, type, amount, count, flag, everyRow, rows, error);
    };
    if (!read("LuckyWheel.csv", "wheel_reward_type", "wheel_reward_num")) return std::nullopt;
    double bestSlot = 0;
    for (const auto& r : rows) bestSlot = std::max(bestSlot, r.amount);
    f.wheel = refills * spinsPerRefill * bestSlot;

    if (!read("DailyChallenge.csv", "challenge_reward_type", "challenge_reward_num")) return std::nullopt;
    f.challenges = Sum(rows);
    if (!read("OnlineReward.csv", "online_reward_type", "online_reward_num")) return std::nullopt;
    f.online = Sum(rows);
    if (!read("BallonReward.csv", "ballon_reward_type", "ballon_reward_num", "daily_claim_limited")) {
        return std::nullopt;
    }
    f.balloons = SumTimesCount(rows);
    if (!read("OfflineBoxReward.csv", "offline_box_reward_type", "offline_box_reward_num", "daily_num_limited")) {
        return std::nullopt;
    }
    f.offlineBoxes = SumTimesCount(rows);

    // One investment runs at a time: video rows are started a limited number of times a day,
    // direct rows as often as their period allows.
    if (!read("InvestInfo.csv", "invest_benefit_type", "invest_benefit_num", "invest_period", "invest_active_type")) {
        return std::nullopt;
    }
    double bestVideo = 0, bestDirect = 0;
    for (const auto& r : rows) {
        if (r.flag != 0) {
            bestVideo = std::max(bestVideo, r.amount);
        } else if (r.count > 0) {
            // A part period counts as a full start: 50000 seconds fit 1.728 times into a day and
            // count as 2. The test above keeps a zero period out of the division.
            bestDirect = std::max(bestDirect, std::ceil(kDaySeconds / r.count) * r.amount);
        }
    }
    f.invest = videoInvests * bestVideo + bestDirect;

    // Every day of the check-in, cash or not, so that the cycle stays in order.
    if (!read("DailyCheck.csv", "checkin_reward_type", "checkin_reward_num", "checkin_extra_reward_num", {}, true)) {
        return std::nullopt;
    }
    // `count` is the extra reward here: 10 with 5 extra makes 15. A day that pays no cash has
    // amount 0, so its extra is left out as well.
    for (const auto& r : rows) f.checkInCycle.push_back(r.amount > 0 ? r.amount + std::max(0.0, r.count) : 0.0);

    if (!read("Achievement.csv", "achievement_reward_type", "achievement_reward_num")) return std::nullopt;
    f.achievements = Sum(rows);
    if (!read("milestone.csv", "reward_type", "reward_number")) return std::nullopt;
    f.milestones = Sum(rows);
    if (!read("FoodInfo.csv", "food_unlock_reward_type", "food_unlock_reward_num")) return std::nullopt;
    f.dishUnlocks = Sum(rows);
    return EarningsCeiling(std::move(f));
}

double EarningsCeiling::TokensWithin(int days) const {
    // Zero or fewer days count as one, which also keeps a negative number out of the unsigned
    // casts below.
    days = std::max(days, 1);
    const auto& cycle = figures_.checkInCycle;
    double checkIn = 0;
    if (!cycle.empty()) {
        // One claim a day, in cycle order: the best run of `days` consecutive days.
        const std::size_t n = cycle.size();
        const double wholeCycle = [&] {
            double total = 0;
            for (double d : cycle) total += d;
            return total;
        }();
        // Whole cycles pay the same wherever they start, so only the remainder needs a search.
        // With a cycle of 10, 0, 30 and 4 days, one whole cycle gives 40 and the 1 day left gives
        // at best 30, so 70.
        const std::size_t rest = static_cast<std::size_t>(days) % n;
        double bestRest = 0;
        for (std::size_t start = 0; start < n; ++start) {
            double run = 0;
            // The run wraps past the end: 2 days of that cycle starting at the 30 give 30 + 10 =
            // 40.
            for (std::size_t i = 0; i < rest; ++i) run += cycle[(start + i) % n];
            bestRest = std::max(bestRest, run);
        }
        checkIn = static_cast<double>(static_cast<std::size_t>(days) / n) * wholeCycle + bestRest;
    }
    return figures_.OneOff() + figures_.Daily() * days + checkIn;
}

}  // namespace devserver
