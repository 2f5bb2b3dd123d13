/*
 * Turns a caller's random number into a reward by walking the cumulative weights of the entries.
 * Drawing changes no state, so equal inputs give the same entry.
 */
#include "server/SpecialRewardTable.h"

#include <utility>

namespace devserver {

SpecialRewardTable::SpecialRewardTable(std::vector<SpecialRewardEntry> entries) : entries_(std::move(entries)) {
    for (const auto& e : entries_) {
        if (e.weight > 0.0) totalWeight_ += e.weight;
    }
}

// The result points into entries_, so it is good only while this table lives.
const SpecialRewardEntry* SpecialRewardTable::Draw(double unit, bool withGiftCards) const {
    if (Empty()) return nullptr;
    if (unit < 0.0) unit = 0.0;
    auto counts = [withGiftCards](const SpecialRewardEntry& e) {
        return e.weight > 0.0 && (withGiftCards || e.type != SpecialRewardEntry::kGiftCard);
    };
    double total = 0.0;
    for (const auto& e : entries_) {
        if (counts(e)) total += e.weight;
    }
    if (!(total > 0.0)) return nullptr;
    const double target = unit * total;
    double upper = 0.0;
    const SpecialRewardEntry* last = nullptr;
    // With weights 1, 0 and 3 and unit 0.5 the target is 2: past the first edge at 1, the zero
    // entry is skipped, and the third, ending at 4, wins.
    for (const auto& e : entries_) {
        if (!counts(e)) continue;
        upper += e.weight;
        last = &e;
        if (target < upper) return &e;
    }
    // Rounding can leave the target on the very top edge: that belongs to the last live entry.
    return last;
}

}  // namespace devserver
