/*
 * Builds, from nine CSV tables, a map from reward id to the cash amounts it may pay, and checks a
 * claimed amount against it. Load walks the list of sources and gives up at the first unreadable
 * file, absent column or bad cash amount, so a partly filled table is never returned. Allows then
 * only reads the map, comparing in whole cents.
 */
#include "server/CashRewardTable.h"

#include "server/CsvTable.h"

#include <cmath>

namespace devserver {
namespace {

// One table: its file, and the columns of the reward kind, the amount and (optionally) an extra
// amount the same row can add.
struct Source {
    const char* file;
    const char* type;
    const char* num;
    const char* extra;
};

constexpr Source kSources[] = {
    {"Achievement.csv", "achievement_reward_type", "achievement_reward_num", nullptr},
    {"BallonReward.csv", "ballon_reward_type", "ballon_reward_num", nullptr},
    {"DailyChallenge.csv", "challenge_reward_type", "challenge_reward_num", nullptr},
    {"DailyCheck.csv", "checkin_reward_type", "checkin_reward_num", "checkin_extra_reward_num"},
    {"FoodInfo.csv", "food_unlock_reward_type", "food_unlock_reward_num", nullptr},
    {"InvestInfo.csv", "invest_benefit_type", "invest_benefit_num", nullptr},
    {"LuckyWheel.csv", "wheel_reward_type", "wheel_reward_num", nullptr},
    {"OfflineBoxReward.csv", "offline_box_reward_type", "offline_box_reward_num", nullptr},
    {"OnlineReward.csv", "online_reward_type", "online_reward_num", nullptr},
};

}  // namespace

std::optional<CashRewardTable> CashRewardTable::Load(const std::string& csvFolder, std::string& error) {
    std::map<std::string, std::vector<double>> amounts;
    for (const Source& source : kSources) {
        const std::string path = csvFolder + "/" + source.file;
        auto table = CsvTable::Read(path, error);
        if (!table) return std::nullopt;
        const int type = table->Column(source.type);
        const int num = table->Column(source.num);
        // A source without an extra column keeps -1 here; the check below tells that apart from a
        // named column the file lacks.
        const int extra = source.extra ? table->Column(source.extra) : -1;
        const int id = table->Column("reward_id");
        if (type < 0 || num < 0 || id < 0 || (source.extra && extra < 0)) {
            error = path + ": a reward column is missing";
            return std::nullopt;
        }
        for (const auto& cells : table->rows) {
            double kind = 0, amount = 0, more = 0;
            // Rows of another reward kind are skipped before their amount is parsed, so only a
            // cash row can fail the load.
            if (!CsvTable::Number(cells[static_cast<std::size_t>(type)], kind) || kind != kCashType) continue;
            if (!CsvTable::Number(cells[static_cast<std::size_t>(num)], amount) ||
                (extra >= 0 && !CsvTable::Number(cells[static_cast<std::size_t>(extra)], more))) {
                error = path + ": " + cells[static_cast<std::size_t>(id)] + " has an amount that is not a number";
                return std::nullopt;
            }
            // Rows sharing an id add to one list, so any of their amounts is accepted.
            auto& allowed = amounts[cells[static_cast<std::size_t>(id)]];
            allowed.push_back(amount);
            // With amount 100 and extra 50 the row allows 100 and 150, but not 50 alone. A zero
            // extra would only repeat the first amount.
            if (extra >= 0 && more != 0) allowed.push_back(amount + more);
        }
    }
    return CashRewardTable(std::move(amounts));
}

bool CashRewardTable::Allows(const std::string& rewardId, double amount) const {
    const auto it = amounts_.find(rewardId);
    // The limit keeps the cents far inside the range of llround, whose result is unspecified
    // beyond it.
    if (it == amounts_.end() || !std::isfinite(amount) || std::fabs(amount) > 1e12) return false;
    // Exact to the cent: 100.5 is not 100, and 0.15 is the double nearest 0.15.
    const double cents = amount * 100.0;
    if (std::fabs(cents - std::round(cents)) > 1e-6) return false;
    for (double allowed : it->second) {
        // Both sides are rounded to cents, so binary fractions such as 0.15 compare as the integer
        // 15.
        if (std::llround(allowed * 100.0) == std::llround(cents)) return true;
    }
    return false;
}

}  // namespace devserver
