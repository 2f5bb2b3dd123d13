#pragma once
// The layer root a window lives under.
#include <cstdint>

enum class UIWindowType : std::int32_t { Normal = 0, Fixed = 1, PopUp = 2 };
