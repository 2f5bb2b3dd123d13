#pragma once
// The special-reward draw: each entry wins with a chance proportional to its weight.
#include "server/DevServerSettings.h"

#include <vector>

namespace devserver {

class SpecialRewardTable {
public:
    explicit SpecialRewardTable(std::vector<SpecialRewardEntry> entries);

    // The entry that `unit` (a uniform value in [0, 1)) falls on; null when the table is empty
    // or every weight is 0. Zero-weight entries are never drawn.
    const SpecialRewardEntry* Draw(double unit) const { return Draw(unit, true); }
    // The same, leaving out gift cards unless `withGiftCards` (a user with no e-mail address
    // cannot be sent one).
    const SpecialRewardEntry* Draw(double unit, bool withGiftCards) const;
    bool Empty() const { return totalWeight_ <= 0.0; }

private:
    std::vector<SpecialRewardEntry> entries_;
    double totalWeight_ = 0.0;
};

}  // namespace devserver
