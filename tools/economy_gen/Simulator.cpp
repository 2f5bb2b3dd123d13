/*
 * Plays the dish ladder in half-second ticks and records when levels are first reached. Each tick
 * adds income, merges pairs, spends coins on the quick-buy dish and, if the board is then full,
 * sells the lowest one. Purchases raise later prices through bought_, and merges raise maxLevel_,
 * which changes what QuickBuyLevel offers, so the choice is made anew before each purchase.
 * Nothing is random: the same ladder and time limit give the same result.
 */
#include "Simulator.h"

#include <algorithm>
#include <cmath>

namespace economy_gen {
namespace {

using C = EconomyConstants;

class Player {
public:
    // The ladder must hold at least one level, run in order from level 1, and outlive the player,
    // which keeps a reference. The lists get one extra slot so that a level is its own index.
    explicit Player(const std::vector<DishLevel>& ladder) : ladder_(ladder) {
        const size_t levels = ladder.size() + 1;
        result_.dishReachedAt.assign(levels, -1);
        result_.purchases.assign(levels, 0);
        // AddExp can step from kPlayerLevels to one past it, so index 51 must exist.
        result_.playerReachedAt.assign(C::kPlayerLevels + 2, -1);
        result_.dishReachedAt[1] = 0;
        result_.playerReachedAt[1] = 0;
        bought_.assign(levels, 0);
    }

    void Run(double maxSeconds) {
        const double dt = 0.5;
        for (now_ = 0; now_ < maxSeconds && maxLevel_ < static_cast<int>(ladder_.size()); now_ += dt) {
            for (int level : board_) coins_ += Dish(level).profitPerSec.Value() * dt;
            MergeAll();
            while (static_cast<int>(board_.size()) < C::kPlates) {
                int level = QuickBuyLevel();
                double price = Price(level);
                if (coins_ < price) break;
                coins_ -= price;
                ++bought_[static_cast<size_t>(level)];
                ++result_.purchases[static_cast<size_t>(level)];
                board_.push_back(level);
                MergeAll();
            }
            if (static_cast<int>(board_.size()) == C::kPlates && !HasPair()) {
                std::sort(board_.begin(), board_.end());
                // The refund is 0.3 of the price as raised by earlier purchases of that level; the
                // freed plate can be filled from the next tick on.
                coins_ += Price(board_.front()) * 0.3;
                board_.erase(board_.begin());
            }
        }
    }

    SimulationResult Result() const { return result_; }

private:
    const DishLevel& Dish(int level) const { return ladder_[static_cast<size_t>(level - 1)]; }

    // With the values of BuildDishLadder, level 1 costs 1500, then about 1725, then about 1984 as
    // bought_ grows.
    double Price(int level) const {
        return Dish(level).basePrice.Value() *
               std::pow(static_cast<double>(static_cast<float>(Dish(level).priceCoefficient)),
                        bought_[static_cast<size_t>(level)]);
    }

    // The quick-buy rule: the buyable top, unless a lower level is cheaper by more than a
    // weight that squares with every step down.
    int QuickBuyLevel() const {
        const DishLevel& row = Dish(maxLevel_);
        int chosen = row.canBuyLevel;
        double best = Price(chosen);
        double exponent = 2;
        for (int level = row.canBuyLevel - 1; level >= row.quickBuyMinLevel; --level) {
            // The factors are about 1.10, 1.22 and 1.48 for one, two and three levels down. best
            // then holds a weighted price, and a tie goes to the lower level.
            double weighted = Price(level) * std::pow(static_cast<double>(1.05f), exponent);
            exponent *= 2;
            if (best >= weighted) {
                best = weighted;
                chosen = level;
            }
        }
        return chosen;
    }

    bool HasPair() const {
        std::vector<int> sorted = board_;
        std::sort(sorted.begin(), sorted.end());
        for (size_t i = 1; i < sorted.size(); ++i)
            if (sorted[i] == sorted[i - 1] && sorted[i] < static_cast<int>(ladder_.size())) return true;
        return false;
    }

    // Makes one merge per pass and sorts again, since the new dish may match another: 1 1 2 3
    // becomes 2 2 3, then 3 3, then 4.
    void MergeAll() {
        bool merged = true;
        while (merged) {
            merged = false;
            std::sort(board_.begin(), board_.end());
            for (size_t i = 1; i < board_.size(); ++i) {
                int level = board_[i];
                if (level != board_[i - 1] || level >= static_cast<int>(ladder_.size())) continue;
                board_.erase(board_.begin() + static_cast<long>(i));
                board_[i - 1] = level + 1;
                ++result_.merges;
                bool first = level + 1 > maxLevel_;
                AddExp(first ? Dish(level + 1).firstMergeExp : Dish(level + 1).mergeExp);
                if (first) {
                    maxLevel_ = level + 1;
                    result_.dishReachedAt[static_cast<size_t>(maxLevel_)] = now_;
                }
                merged = true;
                break;
            }
        }
    }

    // At most one level per call, as the game does.
    void AddExp(int exp) {
        // Experience beyond the need stays in exp_ and counts in the next call.
        exp_ += exp;
        if (playerLevel_ > C::kPlayerLevels) return;
        int need = LevelUpExp(playerLevel_);
        if (exp_ >= need) {
            exp_ -= need;
            ++playerLevel_;
            if (playerLevel_ < static_cast<int>(result_.playerReachedAt.size()))
                result_.playerReachedAt[static_cast<size_t>(playerLevel_)] = now_;
        }
    }

    const std::vector<DishLevel>& ladder_;
    SimulationResult result_;
    std::vector<int> board_;
    std::vector<int> bought_;
    double coins_ = C::kStartCoins;
    double now_ = 0;
    int maxLevel_ = 1;
    int playerLevel_ = 1;
    long long exp_ = 0;
};

}  // namespace

SimulationResult SimulateActivePlayer(const std::vector<DishLevel>& ladder, double maxSeconds) {
    Player player(ladder);
    player.Run(maxSeconds);
    return player.Result();
}

}  // namespace economy_gen
