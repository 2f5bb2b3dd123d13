#include "server/SpecialRewardTable.h"

#include <utility>

namespace devserver {

SpecialRewardTable::SpecialRewardTable(std::vector<SpecialRewardEntry> entries) : entries_(std::move(entries)) {
    for (const auto& e : entries_) {
        if (e.weight > 0.0) totalWeight_ += e.weight;
    }
}

const SpecialRewardEntry* SpecialRewardTable::Draw(double unit) const {
    if (Empty()) return nullptr;
    if (unit < 0.0) unit = 0.0;
    const double target = unit * totalWeight_;
    double upper = 0.0;
    const SpecialRewardEntry* last = nullptr;
    for (const auto& e : entries_) {
        if (e.weight <= 0.0) continue;
        upper += e.weight;
        last = &e;
        if (target < upper) return &e;
    }
    // Rounding can leave the target on the very top edge: that belongs to the last live entry.
    return last;
}

}  // namespace devserver
