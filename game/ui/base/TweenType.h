#pragma once
// The kind of tween a window animation model plays.
#include <cstdint>

enum class TweenType : std::int32_t { Alpha = 0, Scale = 1, Rotate = 2, Position = 3 };
