/*
 * Turns lists of weighted entries into random picks and into the odds of those picks. Both picks
 * run through one template that reads the value by member pointer, and the odds divide by the same
 * positive total, so they agree. Draws and the header's shuffle share one generator per thread, so
 * seeding reaches only the calling thread.
 */
#include "game/core/utils/RandomUtil.h"

#include "game/core/Debugger.h"

std::mt19937& RandomUtil::Generator() {
    thread_local std::mt19937 random{std::random_device{}()};
    return random;
}

void RandomUtil::Seed(std::uint32_t seed) { Generator().seed(seed); }

std::size_t RandomUtil::DrawIndex(std::int64_t total) {
    std::uniform_int_distribution<std::int64_t> index(0, total - 1);
    return static_cast<std::size_t>(index(Generator()));
}

template <typename Entry, typename Value>
Value RandomUtil::PickByWeight(const std::vector<Entry>& entries, Value Entry::*field, Value none) {
    const std::int64_t total = PositiveTotal(entries);

    // A pool holding each value as many times as its weight, shuffled, then one slot drawn.
    std::vector<Value> pool;
    for (const Entry& entry : entries) {
        // Memory grows with the sum of the weights: weights 1 and 3 make four slots.
        if (entry.weight > 0) pool.insert(pool.end(), static_cast<std::size_t>(entry.weight), entry.*field);
    }
    // Must come before the draw, since a total of 0 would ask for the invalid range 0 to -1.
    if (total <= 0 || pool.empty()) {
        Debugger::LogError("RandomUtil: no entry with a positive weight to draw from");
        return none;
    }
    pool = RandomSort(pool);
    return pool[DrawIndex(total)];
}

int RandomUtil::GetRandomNumberByWeight(const std::vector<RandomObject>& randomObjectList) {
    return PickByWeight(randomObjectList, &RandomObject::number, 0);
}

std::string RandomUtil::GetRandomStringByWeight(const std::vector<RandomStringObject>& randomStringObjects) {
    return PickByWeight(randomStringObjects, &RandomStringObject::str, std::string{});
}

std::vector<double> RandomUtil::GetChancesByWeight(const std::vector<RandomObject>& randomObjectList) {
    const std::int64_t total = PositiveTotal(randomObjectList);
    std::vector<double> chances;
    chances.reserve(randomObjectList.size());
    for (const RandomObject& entry : randomObjectList) {
        // Weights 1, 3 and 0 give 0.25, 0.75 and 0.
        chances.push_back(total > 0 && entry.weight > 0 ? static_cast<double>(entry.weight) / static_cast<double>(total) : 0.0);
    }
    return chances;
}
