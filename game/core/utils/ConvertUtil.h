#pragma once
// Table and configuration text to numbers. Text is read with a point as the decimal separator,
// the way the shipped tables are written. Absent text is std::nullopt and reads as 0; text that
// is not a number throws std::invalid_argument, a number outside the target type throws
// std::out_of_range.
#include <cstdint>
#include <optional>
#include <string_view>

class ConvertUtil {
public:
    // The text as a decimal number rounded to the nearest int, halves to even ("2.5" -> 2).
    static int Str2Int(std::optional<std::string_view> str);
    // 0 for absent or empty text; otherwise as Str2Int, to a 64-bit integer.
    static std::int64_t Str2Long(std::optional<std::string_view> str);
    // The text as a decimal number.
    static double Str2Double(std::optional<std::string_view> str);
    // Str2Double narrowed to float; beyond the float range it becomes an infinity.
    static float Str2Float(std::optional<std::string_view> str);

private:
    // Reads the text, absent as 0; the whole text must be one number, with blanks around it.
    static double ParseDouble(std::optional<std::string_view> str);
    // Rounds half to even; outside [-limit, limit) throws std::out_of_range.
    static std::int64_t RoundToInteger(double value, double limit);
    // An exact reading of plain integer text, so that large longs keep every digit.
    static std::optional<std::int64_t> ParsePlainInteger(std::string_view str);
};
