#include "game/features/reward/RewardText.h"

#include <charconv>

std::string RewardText::PlainDecimal(double value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    return std::string(buffer, result.ptr);
}
