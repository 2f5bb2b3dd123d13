#pragma once
// Turns table cell text into member values. Numbers are read by ConvertUtil (a point as the
// decimal separator, blanks around allowed, whole numbers rounded halves to even). A cell that
// cannot be read throws CsvFormatError.
#include "game/core/types/BigNumber.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

class CsvCellConverter {
public:
    // A decimal number rounded to a 32-bit integer; empty text is an error.
    static int GetIntNum(std::string_view value);
    // "true" or "false" in any letter case, blanks around allowed; anything else is an error.
    static bool GetBoolValue(std::string_view value);
    // A decimal number; empty text is an error.
    static double GetDoubleNum(std::string_view value);
    // Empty text is 0; otherwise a decimal number rounded to a 64-bit integer.
    static std::int64_t GetLongNum(std::string_view value);
    // A decimal number narrowed to a 32-bit float; empty text is an error.
    static float GetFloatNum(std::string_view value);
    // Empty text is 0; otherwise "mantissa#units", balanced so the mantissa stays at most 1,000,000.
    static BigNumber GetBigNumber(std::string_view value);

    // Lists: empty text is an empty list; otherwise the pieces between '#' separators, each
    // converted as its element type.
    static std::vector<int> GetIntListNum(std::string_view value);
    static std::vector<float> GetFloatListNum(std::string_view value);
    static std::vector<double> GetDoubleListNum(std::string_view value);
    static std::vector<bool> GetBoolListNum(std::string_view value);
    static std::vector<std::int64_t> GetLongListNum(std::string_view value);

    // Converts text into a member of any supported type (the list above, or text unchanged).
    template <typename Member>
    static void TypeTransaction(std::string_view value, Member& member);

private:
    template <typename Element, typename Convert>
    static std::vector<Element> SplitList(std::string_view value, Convert convert);
};

template <typename Element, typename Convert>
std::vector<Element> CsvCellConverter::SplitList(std::string_view value, Convert convert) {
    std::vector<Element> list;
    if (value.empty()) return list;
    std::size_t start = 0;
    for (;;) {
        const std::size_t hash = value.find('#', start);
        list.push_back(convert(value.substr(start, hash == std::string_view::npos ? std::string_view::npos : hash - start)));
        if (hash == std::string_view::npos) return list;
        start = hash + 1;
    }
}

template <typename Member>
void CsvCellConverter::TypeTransaction(std::string_view value, Member& member) {
    if constexpr (std::is_same_v<Member, int>) {
        member = GetIntNum(value);
    } else if constexpr (std::is_same_v<Member, bool>) {
        member = GetBoolValue(value);
    } else if constexpr (std::is_same_v<Member, double>) {
        member = GetDoubleNum(value);
    } else if constexpr (std::is_same_v<Member, std::int64_t>) {
        member = GetLongNum(value);
    } else if constexpr (std::is_same_v<Member, float>) {
        member = GetFloatNum(value);
    } else if constexpr (std::is_same_v<Member, std::vector<int>>) {
        member = GetIntListNum(value);
    } else if constexpr (std::is_same_v<Member, std::vector<double>>) {
        member = GetDoubleListNum(value);
    } else if constexpr (std::is_same_v<Member, std::vector<std::int64_t>>) {
        member = GetLongListNum(value);
    } else if constexpr (std::is_same_v<Member, std::vector<float>>) {
        member = GetFloatListNum(value);
    } else if constexpr (std::is_same_v<Member, std::vector<bool>>) {
        member = GetBoolListNum(value);
    } else if constexpr (std::is_same_v<Member, BigNumber>) {
        member = GetBigNumber(value);
    } else {
        static_assert(std::is_same_v<Member, std::string>, "no table conversion for this member type");
        member.assign(value);
    }
}
