#include "game/config/CsvCellConverter.h"

#include "game/config/CsvLoadError.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r' || c == '\n'; }

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// A decimal number: optional sign, digits with an optional point, optional exponent. No
// "inf" or "nan", no hexadecimal, and the whole text (less blanks) must be used.
bool ParseDecimal(std::string_view text, double& out) {
    text = Trim(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text.front())) || text.front() == '.')) return false;
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    out = negative ? -value : value;
    return true;
}

double ReadDecimal(std::string_view text, const char* expected = "a number") {
    double value = 0;
    if (!ParseDecimal(text, value)) throw CsvFormatError(std::string(text), expected);
    return value;
}

template <typename Integer>
Integer RoundToInteger(std::string_view text, const char* expected) {
    const double rounded = std::nearbyint(ReadDecimal(text, expected));  // the default rounding mode: halves to even
    // The upper bound as a double is max + 1 for both widths, so the test is exact.
    constexpr double kUpper = -static_cast<double>(std::numeric_limits<Integer>::min());
    if (!(rounded >= static_cast<double>(std::numeric_limits<Integer>::min()) && rounded < kUpper)) {
        throw CsvFormatError(std::string(text), expected);
    }
    return static_cast<Integer>(rounded);
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != b[i]) return false;
    }
    return true;
}

}  // namespace

int CsvCellConverter::GetIntNum(std::string_view value) {
    return RoundToInteger<int>(value, "a whole number within 32 bits");
}

bool CsvCellConverter::GetBoolValue(std::string_view value) {
    const std::string_view word = Trim(value);
    if (EqualsIgnoreCase(word, "true")) return true;
    if (EqualsIgnoreCase(word, "false")) return false;
    throw CsvFormatError(std::string(value), "true or false");
}

double CsvCellConverter::GetDoubleNum(std::string_view value) { return ReadDecimal(value); }

std::int64_t CsvCellConverter::GetLongNum(std::string_view value) {
    if (value.empty()) return 0;
    return RoundToInteger<std::int64_t>(value, "a whole number within 64 bits");
}

float CsvCellConverter::GetFloatNum(std::string_view value) { return static_cast<float>(ReadDecimal(value)); }

BigNumber CsvCellConverter::GetBigNumber(std::string_view value) {
    BigNumber number;
    if (value.empty()) return number;
    const std::size_t hash = value.find('#');
    if (hash == std::string_view::npos) throw CsvFormatError(std::string(value), "a big number written as mantissa#units");
    try {
        number.SetNumber(GetDoubleNum(value.substr(0, hash)), GetIntNum(value.substr(hash + 1)));
    } catch (const CsvFormatError&) {
        throw CsvFormatError(std::string(value), "a big number written as mantissa#units");
    }
    return number;
}

std::vector<int> CsvCellConverter::GetIntListNum(std::string_view value) { return SplitList<int>(value, GetIntNum); }

std::vector<float> CsvCellConverter::GetFloatListNum(std::string_view value) {
    return SplitList<float>(value, GetFloatNum);
}

std::vector<double> CsvCellConverter::GetDoubleListNum(std::string_view value) {
    return SplitList<double>(value, GetDoubleNum);
}

std::vector<bool> CsvCellConverter::GetBoolListNum(std::string_view value) {
    return SplitList<bool>(value, GetBoolValue);
}

std::vector<std::int64_t> CsvCellConverter::GetLongListNum(std::string_view value) {
    return SplitList<std::int64_t>(value, GetLongNum);
}
