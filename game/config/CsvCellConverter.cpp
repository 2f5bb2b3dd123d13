/*
 * Reads cell text as numbers, booleans, big numbers and lists. Scalar numbers pass through the
 * Number helper, which turns the exceptions of the shared conversion into CsvFormatError, so
 * callers have one exception type to catch for bad text. Big numbers and lists are cut at '#' and
 * hand their pieces to the scalar readers, so a piece follows the same rules as a cell of its own.
 */
#include "game/config/CsvCellConverter.h"

#include "game/config/CsvFormatError.h"
#include "game/core/utils/ConvertUtil.h"

#include <cctype>
#include <stdexcept>

namespace {

// A fixed set of characters, so the result doesn't depend on the locale as std::isspace does.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r' || c == '\n'; }

// Only narrows the view, so the result lives as long as the caller's text; text made up of blanks
// becomes empty.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// Numbers go through the game's one text-to-number conversion; its faults become format errors
// that say what the cell should have been.
template <typename Convert>
auto Number(std::string_view text, const char* expected, Convert convert) {
    // Only these two exception types are translated; anything else the conversion throws passes
    // through unchanged.
    try {
        return convert(text);
    } catch (const std::invalid_argument&) {
        throw CsvFormatError(std::string(text), expected);
    } catch (const std::out_of_range&) {
        throw CsvFormatError(std::string(text), expected);
    }
}

// Only the first text is lowered, so the second must be given in lower case. The cast to unsigned
// char is needed because std::tolower is undefined for negative values other than EOF.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != b[i]) return false;
    }
    return true;
}

}  // namespace

int CsvCellConverter::GetIntNum(std::string_view value) {
    return Number(value, "a whole number within 32 bits", [](std::string_view text) { return ConvertUtil::Str2Int(text); });
}

bool CsvCellConverter::GetBoolValue(std::string_view value) {
    // The trimmed word is used for comparing only; the error below carries the cell as it was
    // written.
    const std::string_view word = Trim(value);
    if (EqualsIgnoreCase(word, "true")) return true;
    if (EqualsIgnoreCase(word, "false")) return false;
    throw CsvFormatError(std::string(value), "true or false");
}

double CsvCellConverter::GetDoubleNum(std::string_view value) {
    return Number(value, "a number", [](std::string_view text) { return ConvertUtil::Str2Double(text); });
}

std::int64_t CsvCellConverter::GetLongNum(std::string_view value) {
    return Number(value, "a whole number within 64 bits", [](std::string_view text) { return ConvertUtil::Str2Long(text); });
}

float CsvCellConverter::GetFloatNum(std::string_view value) {
    return Number(value, "a number", [](std::string_view text) { return ConvertUtil::Str2Float(text); });
}

BigNumber CsvCellConverter::GetBigNumber(std::string_view value) {
    BigNumber number;
    if (value.empty()) return number;
    // The first '#' divides the cell: "1.5#2" gives mantissa 1.5 and units 2. A plain "1.5" is
    // refused, since the separator is required in any text that isn't empty.
    const std::size_t hash = value.find('#');
    if (hash == std::string_view::npos) throw CsvFormatError(std::string(value), "a big number written as mantissa#units");
    try {
        const double mantissa = GetDoubleNum(value.substr(0, hash));
        const int units = GetIntNum(value.substr(hash + 1));
        // Units no number can have are a fault of the cell, reported with its place in the table.
        if (units < BigNumber::kMinUnits || units > BigNumber::kMaxUnits) throw CsvFormatError(std::string(value), "");
        number.SetNumber(mantissa, units);
    } catch (const CsvFormatError&) {
        // An error from one half would show only that half, so it is replaced by one with the
        // whole cell.
        throw CsvFormatError(std::string(value), "a big number written as mantissa#units");
    }
    return number;
}

// As in the other list readers, one bad piece fails the whole list, and the error shows that piece
// alone.
std::vector<int> CsvCellConverter::GetIntListNum(std::string_view value) { return SplitList<int>(value, GetIntNum); }

std::vector<float> CsvCellConverter::GetFloatListNum(std::string_view value) {
    return SplitList<float>(value, GetFloatNum);
}

std::vector<double> CsvCellConverter::GetDoubleListNum(std::string_view value) {
    return SplitList<double>(value, GetDoubleNum);
}

std::vector<bool> CsvCellConverter::GetBoolListNum(std::string_view value) {
    // Each piece is trimmed by GetBoolValue, so "true# FALSE" gives true and false.
    return SplitList<bool>(value, GetBoolValue);
}

std::vector<std::int64_t> CsvCellConverter::GetLongListNum(std::string_view value) {
    return SplitList<std::int64_t>(value, GetLongNum);
}
