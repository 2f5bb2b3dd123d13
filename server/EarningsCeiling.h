#pragma once
// The most tokens (the cash balance the game shows as tokens) an account can have collected from
// the game's own tables in a number of days: what a redemption is measured against. Read from the
// shipped CSV tables and the base configuration; every figure is an upper bound of honest play
// (each wheel spin on the best cash slot, every daily cap reached, every video watched).
#include <optional>
#include <string>
#include <vector>

namespace devserver {

class EarningsCeiling {
public:
    // What one day and the whole account can pay, by source, in tokens.
    struct Figures {
        double wheel = 0;  // spins per day (refill hours × spins per refill) × the best cash slot
        double challenges = 0;  // every daily challenge that pays cash
        double online = 0;  // every online-time reward that pays cash
        double balloons = 0;  // each cash balloon's daily cap × its amount
        double offlineBoxes = 0;  // each cash offline box's daily cap × its amount
        double invest = 0;  // video investments a day × the best cash benefit, plus direct ones by period
        std::vector<double> checkInCycle;  // cash of each check-in day, with its video extra
        double achievements = 0;  // once per account
        double milestones = 0;  // once per account
        double dishUnlocks = 0;  // once per account
        double Daily() const { return wheel + challenges + online + balloons + offlineBoxes + invest; }
        double OneOff() const { return achievements + milestones + dishUnlocks; }
    };

    EarningsCeiling() = default;
    explicit EarningsCeiling(Figures figures) : figures_(std::move(figures)) {}
    // Reads the tables under `csvFolder`; on failure `error` names the file.
    static std::optional<EarningsCeiling> Load(const std::string& csvFolder, std::string& error);

    // Tokens the tables can pay over `days` (at least 1) days: the one-off rewards, the daily
    // caps each day, and the best run of check-in days of that length.
    double TokensWithin(int days) const;
    const Figures& figures() const { return figures_; }

private:
    Figures figures_;
};

}  // namespace devserver
