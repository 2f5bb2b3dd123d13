#pragma once
// Weighted random picks for box contents, balloon rewards and the lucky wheel, and the shuffle
// they are built on.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

class RandomUtil {
public:
    // One weighted number: drawn with probability weight / total weight.
    struct RandomObject {
        RandomObject(int weight_, int number_) : weight(weight_), number(number_) {}
        int weight;
        int number;
    };

    // One weighted text, picked the same way.
    struct RandomStringObject {
        RandomStringObject(int weight_, std::string str_) : weight(weight_), str(std::move(str_)) {}
        int weight;
        std::string str;
    };

    // Draws one number by weight. The list must hold an entry with a positive weight; without one
    // it logs an error and returns 0.
    static int GetRandomNumberByWeight(const std::vector<RandomObject>& randomObjectList);
    // Draws one text by weight; returns "" (and logs an error) when no weight is positive.
    static std::string GetRandomStringByWeight(const std::vector<RandomStringObject>& randomStringObjects);
    // The chance each entry of the list (same order) has to be drawn by GetRandomNumberByWeight:
    // its weight over the sum of the positive weights, 0 for a weight of 0 or less, and 0 for
    // every entry when no weight is positive.
    static std::vector<double> GetChancesByWeight(const std::vector<RandomObject>& randomObjectList);

    // A new list with the elements of list in random order; list itself is left as it is.
    template <typename T>
    static std::vector<T> RandomSort(const std::vector<T>& list) {
        std::vector<T> result;
        result.reserve(list.size());
        auto& random = Generator();
        for (const T& item : list) {
            // Every slot of the growing list, the end included, is equally likely; that makes every
            // order of the result equally likely.
            std::uniform_int_distribution<std::size_t> position(0, result.size());
            result.insert(result.begin() + static_cast<std::ptrdiff_t>(position(random)), item);
        }
        return result;
    }

    // Restarts this thread's generator from a fixed seed, for tests and replays.
    static void Seed(std::uint32_t seed);

private:
    // This thread's generator, seeded from the device's entropy on first use.
    static std::mt19937& Generator();
    // A uniform index in [0, total).
    static std::size_t DrawIndex(std::int64_t total);
    // Sum of the positive weights: entries of weight 0 or less never come up.
    template <typename Entry>
    static std::int64_t PositiveTotal(const std::vector<Entry>& entries) {
        std::int64_t total = 0;
        for (const Entry& entry : entries) {
            if (entry.weight > 0) total += entry.weight;
        }
        return total;
    }
    template <typename Entry, typename Value>
    static Value PickByWeight(const std::vector<Entry>& entries, Value Entry::*field, Value none);
};
