/*
 * Prints doubles as short decimal text: one function formats the number, the other takes that text
 * and inserts thousands commas.
 */
#include "game/features/reward/RewardText.h"

#include <charconv>
#include <cstddef>

std::string RewardText::PlainDecimal(double value) {
    char buffer[32];
    // Sign, fifteen digits, point and exponent fit in 32 characters, so the conversion cannot run
    // out of room.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    return std::string(buffer, result.ptr);
}

std::string RewardText::GroupedDecimal(double value) {
    const std::string plain = PlainDecimal(value);
    // Exponent forms ("1e+20") and words ("inf") are left as they are.
    if (plain.find_first_of("eEn") != std::string::npos) return plain;
    const std::size_t sign = plain[0] == '-' ? 1 : 0;
    const std::size_t point = plain.find('.');
    const std::size_t wholeEnd = point == std::string::npos ? plain.size() : point;
    std::string out = plain.substr(0, sign);
    for (std::size_t i = sign; i < wholeEnd; ++i) {
        // For "12345.5" wholeEnd is 5, so the comma goes in at i = 2. The i > sign test keeps
        // "-123" from becoming "-,123".
        if (i > sign && (wholeEnd - i) % 3 == 0) out += ',';
        out += plain[i];
    }
    return out + plain.substr(wholeEnd);
}
