#pragma once
// What lies on a plate: a dish that earns and merges, or a cash or coin piece collected by a tap.
#include <cstdint>

enum class FoodType : std::int32_t {
    Food = 1,
    Cash = 2,
    Coins = 3,
};
