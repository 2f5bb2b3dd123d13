#pragma once
// Whether a window takes part in the back sequence.
#include <cstdint>

enum class UIWindowNavigationMode : std::int32_t { IgnoreNavigation = 0, NormalNavigation = 1 };
