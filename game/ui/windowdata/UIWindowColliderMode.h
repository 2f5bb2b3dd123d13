#pragma once
// The input blocker behind a window: none, invisible (Normal) or a visible dimming sprite (WithBg).
#include <cstdint>

enum class UIWindowColliderMode : std::int32_t { None = 0, Normal = 1, WithBg = 2 };
