#pragma once
// Steps of the first-run guide; the steps done are saved as a list of these numbers.
#include <cstdint>

enum class GuideStep : std::int32_t {
    None = 0,
    QuickBuyFirst = 1,
    QuickBuySecond = 2,
    MergeFood = 3,
    MysteriousBox = 4,
};
