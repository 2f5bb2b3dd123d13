#pragma once
// The cash amounts the game's own tables can pay, by reward id: what rewards/verify approves.
// Read from the shipped CSV tables (CSVChart/) of the game's resources folder: every row whose
// reward kind is cash (2) allows its amount, and a check-in row also its amount plus its extra.
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace devserver {

class CashRewardTable {
public:
    static constexpr int kCashType = 2;

    CashRewardTable() = default;
    explicit CashRewardTable(std::map<std::string, std::vector<double>> amounts) : amounts_(std::move(amounts)) {}
    // Reads the tables under `csvFolder`; on failure `error` says which file and row.
    static std::optional<CashRewardTable> Load(const std::string& csvFolder, std::string& error);

    // Whether `amount` is, to the cent, one the row `rewardId` pays.
    bool Allows(const std::string& rewardId, double amount) const;
    std::size_t size() const { return amounts_.size(); }

private:
    std::map<std::string, std::vector<double>> amounts_;
};

}  // namespace devserver
