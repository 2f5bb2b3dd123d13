/*
 * Tests weighted drawing and shuffling, text-to-number conversion, the empty-text check and a few
 * format strings. The random tests reseed the shared generator before each test and compare counts
 * over many draws with the expected share. The conversion tests fix three outcomes apart: absent
 * text reads as 0, malformed text throws invalid_argument, and integers that do not fit throw
 * out_of_range.
 */
#include "game/core/utils/CommonStr.h"
#include "game/core/utils/ConvertUtil.h"
#include "game/core/utils/RandomUtil.h"
#include "game/core/utils/StringExtension.h"

#include "TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fmt/format.h>
#include <limits>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// A fixed seed before every test makes the draws repeat from run to run, so a count outside its
// tolerance points to changed code and not to chance.
class RandomUtilTest : public ::testing::Test {
protected:
    void SetUp() override { RandomUtil::Seed(20240101); }
};


// Entries are {weight, value}. The weights add up to 1 + 0 + 3 = 4, so 7 is due a quarter of the
// draws and 9 three quarters.
TEST_F(RandomUtilTest, WeightedPickFollowsTheWeightsAndNeverDrawsZeroWeight) {
    const std::vector<RandomUtil::RandomObject> list = {{1, 7}, {0, 8}, {3, 9}};
    constexpr int kDraws = 40000;
    std::map<int, int> counts;
    for (int i = 0; i < kDraws; ++i) ++counts[RandomUtil::GetRandomNumberByWeight(list)];
    // Uses count, not operator[], which would insert the missing key.
    EXPECT_EQ(counts.count(8), 0u);
    EXPECT_EQ(counts[7] + counts[9], kDraws);
    // Expected 10,000 and 30,000; the tolerance is many standard deviations wide.
    EXPECT_NEAR(counts[7], kDraws / 4, 600);
    EXPECT_NEAR(counts[9], kDraws * 3 / 4, 600);
}

// With one positive weight the result is certain, whatever the generator gives; the zero-weight
// text must never appear.
TEST_F(RandomUtilTest, SingleEntryIsAlwaysDrawn) {
    const std::vector<RandomUtil::RandomObject> list = {{5, 42}};
    for (int i = 0; i < 50; ++i) EXPECT_EQ(RandomUtil::GetRandomNumberByWeight(list), 42);
    const std::vector<RandomUtil::RandomStringObject> texts = {{0, "never"}, {2, "coins"}};
    for (int i = 0; i < 50; ++i) EXPECT_EQ(RandomUtil::GetRandomStringByWeight(texts), "coins");
}

TEST_F(RandomUtilTest, StringPickFollowsTheWeights) {
    const std::vector<RandomUtil::RandomStringObject> texts = {{1, "cash"}, {4, "coins"}};
    constexpr int kDraws = 20000;
    int cash = 0;
    for (int i = 0; i < kDraws; ++i) cash += RandomUtil::GetRandomStringByWeight(texts) == "cash";
    // Weight 1 of 5 gives 4000 expected. The standard deviation is about 57, so 400 is some seven
    // of them.
    EXPECT_NEAR(cash, kDraws / 5, 400);
}

// An empty list, one with only zero and negative weights, and a zero-weight text list each fall
// back to 0 or an empty string, with one error per call and no exception.
TEST_F(RandomUtilTest, ListWithoutPositiveWeightLogsAnErrorAndDrawsNothing) {
    testing_support::LogCapture errors;
    EXPECT_EQ(RandomUtil::GetRandomNumberByWeight({}), 0);
    EXPECT_EQ(RandomUtil::GetRandomNumberByWeight({{0, 3}, {-2, 4}}), 0);
    EXPECT_EQ(RandomUtil::GetRandomStringByWeight({{0, "a"}}), "");
    EXPECT_EQ(errors.ErrorCount(), 3u);
}

// Returns a new list. Comparing sorted copies checks that duplicates survive as well: the input
// holds 1 twice. Empty and single-element lists come back as they are.
TEST_F(RandomUtilTest, RandomSortKeepsEveryElementAndLeavesTheInputAlone) {
    const std::vector<int> input = {5, 1, 4, 1, 3, 9, 2, 6};
    const std::vector<int> shuffled = RandomUtil::RandomSort(input);
    EXPECT_EQ(input, (std::vector<int>{5, 1, 4, 1, 3, 9, 2, 6}));
    std::vector<int> a = input, b = shuffled;
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    EXPECT_EQ(a, b);
    EXPECT_TRUE(RandomUtil::RandomSort(std::vector<std::string>{}).empty());
    EXPECT_EQ(RandomUtil::RandomSort(std::vector<std::string>{"only"}), std::vector<std::string>{"only"});
}

// Three elements have 3! = 6 orders, so each is due 6000 / 6 = 1000 times, with a standard
// deviation of about 29.
TEST_F(RandomUtilTest, RandomSortMakesEveryOrderEquallyLikely) {
    const std::vector<int> input = {1, 2, 3};
    constexpr int kRuns = 6000;
    std::map<std::vector<int>, int> orders;
    for (int i = 0; i < kRuns; ++i) ++orders[RandomUtil::RandomSort(input)];
    // Needed before the loop: an order that never came up has no map entry, so the loop alone
    // would not miss it.
    ASSERT_EQ(orders.size(), 6u);  // in particular the first element does not always end up last
    for (const auto& [order, count] : orders) EXPECT_NEAR(count, kRuns / 6, 150) << fmt::format("{}", fmt::join(order, ","));
}

// Ties go to the even neighbour, so 2.5 gives 2 but 3.5 gives 4. Range is judged after rounding:
// 2147483647.4 still fits. Surrounding spaces, a leading plus and exponents are accepted.
TEST(ConvertUtilTest, Str2IntRoundsHalvesToEven) {
    struct Case {
        const char* text;
        int value;
    };
    const Case cases[] = {
        {"2.5", 2},   {"3.5", 4},     {"-2.5", -2},  {"0.5", 0},   {"1.5", 2},          {"2.6", 3},
        {"42", 42},   {" 7 ", 7},     {"+3", 3},     {"-0", 0},    {"1e3", 1000},       {".5", 0},
        {"2147483647", 2147483647},   {"-2147483648", std::numeric_limits<int>::min()}, {"2147483647.4", 2147483647},
    };
    for (const Case& c : cases) EXPECT_EQ(ConvertUtil::Str2Int(c.text), c.value) << c.text;
    EXPECT_EQ(ConvertUtil::Str2Int(std::nullopt), 0);
    EXPECT_EQ(ConvertUtil::Str2Int(std::string("15")), 15);
}

// The whole text must be a number: a valid start such as "12abc" or "1e" is not enough, and
// neither hexadecimal nor a decimal comma is read. Empty text throws here, whereas an absent value
// gives 0.
TEST(ConvertUtilTest, TextThatIsNotANumberThrowsAFormatError) {
    for (const char* text : {"", " ", "abc", "1.2.3", "12abc", "+-1", "--1", "1,5", "0x10", "1e"}) {
        EXPECT_THROW(ConvertUtil::Str2Int(text), std::invalid_argument) << text;
        EXPECT_THROW(ConvertUtil::Str2Double(text), std::invalid_argument) << text;
    }
    EXPECT_THROW(ConvertUtil::Str2Long("abc"), std::invalid_argument);
    EXPECT_THROW(ConvertUtil::Str2Float("x"), std::invalid_argument);
}

// 2147483647.5 lies between two integers and rounds to the even 2147483648, one past the largest
// int. "nan" parses as a number, so it fails as out of range and not as malformed.
TEST(ConvertUtilTest, NumbersOutsideTheTargetTypeThrowOutOfRange) {
    for (const char* text : {"2147483648", "3e9", "-2147483649", "2147483647.5", "nan"}) {
        EXPECT_THROW(ConvertUtil::Str2Int(text), std::out_of_range) << text;
    }
    EXPECT_THROW(ConvertUtil::Str2Long("1e19"), std::out_of_range);
    EXPECT_THROW(ConvertUtil::Str2Long("99999999999999999999"), std::out_of_range);
}

// Unlike Str2Int, empty text gives 0 here instead of throwing.
TEST(ConvertUtilTest, Str2LongReadsEmptyAsZeroAndKeepsEveryDigit) {
    EXPECT_EQ(ConvertUtil::Str2Long(""), 0);
    EXPECT_EQ(ConvertUtil::Str2Long(std::nullopt), 0);
    // This is 2^53 + 1, which a double cannot hold, so whole numbers must not pass through a
    // double on the way.
    EXPECT_EQ(ConvertUtil::Str2Long("9007199254740993"), 9007199254740993LL);
    EXPECT_EQ(ConvertUtil::Str2Long("9223372036854775807"), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(ConvertUtil::Str2Long("2.5"), 2);
    EXPECT_EQ(ConvertUtil::Str2Long("-3.5"), -4);
}

// Numbers too large or too small for the type do not throw here, unlike the integer conversions:
// they become infinity or 0. 1e39 fits a double but not a float.
TEST(ConvertUtilTest, Str2DoubleAndStr2FloatReadDecimalText) {
    EXPECT_EQ(ConvertUtil::Str2Double("1.25"), 1.25);
    EXPECT_EQ(ConvertUtil::Str2Double(" -0.5 "), -0.5);
    EXPECT_EQ(ConvertUtil::Str2Double("1.5e3"), 1500.0);
    EXPECT_EQ(ConvertUtil::Str2Double(std::nullopt), 0.0);
    EXPECT_EQ(ConvertUtil::Str2Double("1e400"), std::numeric_limits<double>::infinity());
    EXPECT_EQ(ConvertUtil::Str2Double("1e-400"), 0.0);
    EXPECT_EQ(ConvertUtil::Str2Float("0.1"), 0.1f);
    EXPECT_EQ(ConvertUtil::Str2Float(std::nullopt), 0.0f);
    EXPECT_EQ(ConvertUtil::Str2Float("1e39"), std::numeric_limits<float>::infinity());
    EXPECT_EQ(ConvertUtil::Str2Float("-1e39"), -std::numeric_limits<float>::infinity());
}

// A single space counts as text; nothing is trimmed.
TEST(StringExtensionTest, IsNullOrEmptyIsTrueOnlyForAbsentOrEmptyText) {
    EXPECT_TRUE(StringExtension::IsNullOrEmpty(std::nullopt));
    EXPECT_TRUE(StringExtension::IsNullOrEmpty(""));
    EXPECT_TRUE(StringExtension::IsNullOrEmpty(std::string()));
    EXPECT_FALSE(StringExtension::IsNullOrEmpty(" "));
    EXPECT_FALSE(StringExtension::IsNullOrEmpty(std::string("lv")));
}

// Compares the full output, because the format strings are plain constants and a changed
// placeholder or marker would show only when filled.
TEST(CommonStrTest, FormatStringsFillTheirPlaceholder) {
    EXPECT_EQ(fmt::format(CommonStr::LevelLowerCaseStr, 12), "lv.12");
    EXPECT_EQ(fmt::format(CommonStr::LevelUpperCaseStr, 3), "Lv.3");
    EXPECT_EQ(fmt::format(CommonStr::SpinRemainingTimesStr, 5), "[D5D5D5]Remaining Times :[-][74FD2E] 5[-]");
    EXPECT_EQ(fmt::format(CommonStr::SpinItemMoneyDes, 30), "x30 min");
    EXPECT_EQ(fmt::format(CommonStr::OnlineTime, 10), "10min");
}

}  // namespace
