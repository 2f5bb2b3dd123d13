/*
 * Collects the cash amounts of the reward tables into one map from reward id to allowed amounts,
 * and answers whether a claimed amount is among them. Load walks kSources, finds the columns by
 * header name, and uses SplitRow and Number to read each row. A missing file, column or cash
 * amount fails the whole load, so a caller gets no partly filled table.
 */
#include "server/CashRewardTable.h"

#include <cmath>
#include <fstream>
#include <sstream>

namespace devserver {
namespace {

// One table: its file, and the columns of the reward kind, the amount and (optionally) an extra
// amount the same row can add.
struct Source {
    const char* file;
    const char* type;
    const char* num;
    // Null where the table has no extra amount; Load then demands no such column.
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

// The shipped tables quote no cell; a quote is refused rather than misread.
bool SplitRow(const std::string& line, std::vector<std::string>& cells) {
    // Empty cells are kept, so "a,,b" gives three cells and a trailing comma gives an empty last
    // one. The '\r' of a Windows line end is dropped, otherwise the last column's name would not
    // match.
    cells.clear();
    std::string cell;
    for (char c : line) {
        if (c == '"') return false;
        if (c == ',') {
            cells.push_back(cell);
            cell.clear();
        } else if (c != '\r') {
            cell += c;
        }
    }
    cells.push_back(cell);
    return true;
}

// A null name and an absent one both give -1; Load tells them apart by looking at source.extra.
int Column(const std::vector<std::string>& header, const char* name) {
    if (!name) return -1;
    for (std::size_t i = 0; i < header.size(); ++i) {
        if (header[i] == name) return static_cast<int>(i);
    }
    return -1;
}

bool Number(const std::string& text, double& out) {
    std::istringstream in(text);
    in >> out;
    // The whole text has to be used up: "12" passes, while "12x" and an empty cell fail.
    return !in.fail() && in.eof();
}

}  // namespace

std::optional<CashRewardTable> CashRewardTable::Load(const std::string& csvFolder, std::string& error) {
    std::map<std::string, std::vector<double>> amounts;
    for (const Source& source : kSources) {
        const std::string path = csvFolder + "/" + source.file;
        std::ifstream in(path);
        if (!in) {
            error = "cannot read " + path;
            return std::nullopt;
        }
        std::string line;
        std::vector<std::string> header, cells;
        if (!std::getline(in, line) || !SplitRow(line, header)) {
            error = path + ": no header";
            return std::nullopt;
        }
        const int type = Column(header, source.type);
        const int num = Column(header, source.num);
        const int extra = Column(header, source.extra);
        const int id = Column(header, "reward_id");
        if (type < 0 || num < 0 || id < 0 || (source.extra && extra < 0)) {
            error = path + ": a reward column is missing";
            return std::nullopt;
        }
        std::getline(in, line);  // the types row
        for (int row = 3; std::getline(in, line); ++row) {
            if (line.empty() || line == "\r") continue;
            // Equal cell counts keep the column indexes found in the header valid for this row.
            if (!SplitRow(line, cells) || static_cast<int>(cells.size()) != static_cast<int>(header.size())) {
                error = path + ": row " + std::to_string(row) + " does not fit the header";
                return std::nullopt;
            }
            double kind = 0, amount = 0, more = 0;
            // Rows of other reward kinds, or with a kind that is not a number, are passed over
            // before their amounts are read, so only cash rows can fail on an amount.
            if (!Number(cells[static_cast<std::size_t>(type)], kind) || kind != kCashType) continue;
            if (!Number(cells[static_cast<std::size_t>(num)], amount) ||
                (extra >= 0 && !Number(cells[static_cast<std::size_t>(extra)], more))) {
                error = path + ": row " + std::to_string(row) + " has an amount that is not a number";
                return std::nullopt;
            }
            // An id that occurs in several rows or tables gathers all their amounts.
            auto& allowed = amounts[cells[static_cast<std::size_t>(id)]];
            allowed.push_back(amount);
            // A row with amount 100 and extra 50 allows 100 and 150, but not 50 alone. A zero
            // extra would only repeat the first amount.
            if (extra >= 0 && more != 0) allowed.push_back(amount + more);
        }
    }
    return CashRewardTable(std::move(amounts));
}

bool CashRewardTable::Allows(const std::string& rewardId, double amount) const {
    const auto it = amounts_.find(rewardId);
    // An unknown id, NaN and infinity are refused before any comparison.
    if (it == amounts_.end() || !std::isfinite(amount)) return false;
    for (double allowed : it->second) {
        // The tolerance absorbs rounding: for an allowed 0.5, 0.5000005 passes and 0.50001 does
        // not.
        if (std::fabs(allowed - amount) <= 1e-6) return true;
    }
    return false;
}

}  // namespace devserver
