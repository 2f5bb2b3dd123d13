// The one checked integer reader: what it takes from JSON and from text, and what it refuses.
#include "engine/core/IntegerRead.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

using engine::IntegerFromJson;
using engine::IntegerFromText;
using engine::IntegerText;

// Checks which values the integer readers accept and how they refuse the rest. IntegerFromJson
// takes parsed JSON and IntegerFromText takes strings; both answer a refusal with an empty
// optional and can write the reason into a string the caller passes. RequireInteger reads JSON
// too, but throws, with the key in its message. The cases sit around the edges of the integer
// types, where a plain cast would wrap or a double would round. The tests share no state, so they
// can run in any order.
TEST(IntegerReadTest, JsonNumbersInsideTheRangeAreTakenAndTheRestRefusedWithAReason) {
    struct Case {
        const char* json;
        std::optional<std::int64_t> asInt;  // read as a 32-bit int
        // Null marks a case that must be accepted; the reason text is then not looked at.
        const char* reason;                 // start of the refusal
    };
    // The largest unsigned 64-bit value is here because cast to a signed integer it would become
    // -1, which looks like a valid 32-bit result. The range has to be checked before the value is
    // narrowed.
    const Case cases[] = {
        {"7", 7, nullptr},
        {"-2147483648", std::numeric_limits<std::int32_t>::min(), nullptr},
        {"2147483647", std::numeric_limits<std::int32_t>::max(), nullptr},
        {"2.9", 2, nullptr},  // cut toward zero, as the readers always did
        {"-2.9", -2, nullptr},
        {"1e9", 1000000000, nullptr},
        {"2147483648", std::nullopt, "out of range"},
        {"-2147483649", std::nullopt, "out of range"},
        {"1e10", std::nullopt, "out of range"},
        {"-1e10", std::nullopt, "out of range"},
        {"1e300", std::nullopt, "out of range"},
        {"18446744073709551615", std::nullopt, "out of range"},
        {"\"5\"", std::nullopt, "not a number"},
        {"true", std::nullopt, "not a number"},
        {"null", std::nullopt, "not a number"},
        {"[1]", std::nullopt, "not a number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        std::string why;
        const auto got = IntegerFromJson<std::int32_t>(nlohmann::json::parse(c.json), &why);
        EXPECT_EQ(got, c.asInt);
        if (c.reason) {
            // Searching backwards from position 0 can match only at the very start, so this is a
            // "starts with" test.
            EXPECT_EQ(why.rfind(c.reason, 0), 0u) << why;
            // This runs for wrong types as well as for values out of range, so both kinds of
            // refusal must state the accepted range.
            EXPECT_NE(why.find("-2147483648 to 2147483647"), std::string::npos) << why;
        }
    }
}

TEST(IntegerReadTest, TheWholeSixtyFourBitRangesAndNarrowRangesHold) {
    const auto j = [](const char* text) { return nlohmann::json::parse(text); };
    EXPECT_EQ(IntegerFromJson<std::int64_t>(j("-9223372036854775808")), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(IntegerFromJson<std::int64_t>(j("9223372036854775807")), std::numeric_limits<std::int64_t>::max());
    // One above the signed maximum. JSON holds it as an unsigned number, and a cast to signed
    // would turn it into the minimum.
    EXPECT_EQ(IntegerFromJson<std::int64_t>(j("9223372036854775808")), std::nullopt);
    EXPECT_EQ(IntegerFromJson<std::int64_t>(j("9.3e18")), std::nullopt);  // 2^63 and up, as a double
    // This value must stay an integer all the way: as a double it would round up to 2^64 and fall
    // out of range.
    EXPECT_EQ(IntegerFromJson<std::uint64_t>(j("18446744073709551615")), std::numeric_limits<std::uint64_t>::max());
    // The unsigned maximum converted to double is also 2^64, so a simple "not greater than the
    // maximum" test on doubles would let this through.
    EXPECT_EQ(IntegerFromJson<std::uint64_t>(j("1.8446744073709552e19")), std::nullopt);  // 2^64
    EXPECT_EQ(IntegerFromJson<std::uint64_t>(j("-1")), std::nullopt);
    EXPECT_EQ(IntegerFromJson<std::uint8_t>(j("255")), 255);
    EXPECT_EQ(IntegerFromJson<std::uint8_t>(j("256")), std::nullopt);
    // The caller's own bounds are inclusive: 100 passes and 101 is refused, though both fit an
    // int.
    EXPECT_EQ(IntegerFromJson<int>(j("100"), -100, 100), 100);
    EXPECT_EQ(IntegerFromJson<int>(j("101"), -100, 100), std::nullopt);
}

TEST(IntegerReadTest, TextAsWrittenOrExactlyAsSaved) {
    struct Case {
        const char* text;
        std::optional<std::int32_t> written;
        std::optional<std::int32_t> exact;
    };
    // Spaces around the number and a leading plus pass only in the default mode. "+-4" guards
    // against dropping the plus and then reading -4 from what is left.
    const Case cases[] = {
        {"42", 42, 42},
        {"-42", -42, -42},
        {" 42 ", 42, std::nullopt},
        {"+42", 42, std::nullopt},
        {"+-4", std::nullopt, std::nullopt},
        {"2147483647", 2147483647, 2147483647},
        {"2147483648", std::nullopt, std::nullopt},
        {"99999999999999999999999", std::nullopt, std::nullopt},
        {"-99999999999999999999999", std::nullopt, std::nullopt},
        {"1e3", std::nullopt, std::nullopt},
        {"4.0", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
        {"seven", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(IntegerFromText<std::int32_t>(c.text), c.written);
        EXPECT_EQ(IntegerFromText<std::int32_t>(c.text, nullptr, IntegerText::Exact), c.exact);
    }
    std::string why;
    // Too many digits for any integer type must still be reported as a range problem, not as text
    // that is no number.
    EXPECT_FALSE(IntegerFromText<std::int32_t>("99999999999999999999999", &why));
    EXPECT_EQ(why.rfind("out of range", 0), 0u) << why;
    EXPECT_EQ(IntegerFromText<std::uint64_t>("18446744073709551615"), std::numeric_limits<std::uint64_t>::max());
}

TEST(IntegerReadTest, RequireIntegerThrowsJsonErrorsThatNameTheKeyButNotTheValue) {
    EXPECT_EQ(engine::RequireInteger<int>(nlohmann::json(12), "Level"), 12);
    try {
        (void)engine::RequireInteger<int>(nlohmann::json(1e10), "IntersAdInterval");
        // Reached only when nothing was thrown. An exception of another type than the one caught
        // below also fails the test.
        ADD_FAILURE() << "read";
    } catch (const nlohmann::json::out_of_range& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("\"IntersAdInterval\" is out of range"), std::string::npos) << what;
        EXPECT_EQ(what.find("1e+10"), std::string::npos) << what;
    }
    try {
        (void)engine::RequireInteger<int>(nlohmann::json("secret"), "Token");
        ADD_FAILURE() << "read";
    } catch (const nlohmann::json::type_error& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("\"Token\" is not a number"), std::string::npos) << what;
        // The message may end up in a log, so it must not carry the value that was read.
        EXPECT_EQ(what.find("secret"), std::string::npos) << what;
    }
}
