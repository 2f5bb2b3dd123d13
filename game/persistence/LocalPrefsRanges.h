#pragma once
// The range a saved value must lie in to be believed. A value outside it is as unreadable as one
// that does not decrypt: the store looks for it in a backup, and a read gives the default. Only
// what no play can reach is named: a level below 1, a number that is not finite. Balances below
// zero are the currency managers' to clamp (to 0, never to the starting coins).
#include "game/core/types/BigNumber.h"

#include <cmath>
#include <cstdint>
#include <string_view>
#include <type_traits>
#include <utility>

namespace local_prefs {

inline constexpr std::pair<std::string_view, std::int64_t> kFloors[] = {
    {"max_food_level", 1},
    {"current_user_level", 1},
};

template <typename T>
bool InRange(std::string_view key, const T& value) {
    if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
        for (const auto& [name, floor] : kFloors)
            if (name == key) return static_cast<std::int64_t>(value) >= floor;
        return true;
    } else if constexpr (std::is_floating_point_v<T>) {
        static_cast<void>(key);
        return std::isfinite(value);
    } else if constexpr (std::is_same_v<T, BigNumber>) {
        return std::isfinite(value.number);
    } else {
        return true;
    }
}

}  // namespace local_prefs
