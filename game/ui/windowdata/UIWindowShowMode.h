#pragma once
// What showing a window does to the windows already shown (DestoryOtherWindow is not acted on).
#include <cstdint>

enum class UIWindowShowMode : std::int32_t { DoNothing = 0, HideOtherWindow = 1, DestoryOtherWindow = 2 };
