/*
 * Checks two pieces of server logic without starting a server: turning a fault text into a rule
 * and matching it to paths, and drawing a reward entry by weight. Parsing hands back either a rule
 * or nothing plus an error message, and the tables of cases cover both outcomes. The draw takes
 * its random number as an argument, so the boundaries between entries can be tested exactly.
 */
#include "server/FaultRule.h"
#include "server/SpecialRewardTable.h"

#include <gtest/gtest.h>

namespace {

using devserver::FaultAction;
using devserver::FaultRule;

TEST(FaultRuleTest, CommandLineFaultTextsParseIntoRules) {
    struct Case {
        const char* ruleText;
        FaultAction action;
        int status;
        const char* malformed;
        int remaining;
    };
    // Parts the text leaves out keep their defaults: status 500, kind "garbage" and -1 for no
    // limit on the count. Spaces around the equals sign are accepted.
    const Case cases[] = {
        {"/zr_auth/auth_user=503", FaultAction::Status, 503, "garbage", -1},
        {"/zr_auth/auth_user = drop", FaultAction::Drop, 500, "garbage", -1},
        {"/zr_auth/*=truncate x3", FaultAction::Truncate, 500, "garbage", 3},
        {"/zr_auth/auth_user=malformed", FaultAction::Malformed, 500, "garbage", -1},
        {"/zr_auth/auth_user=malformed:cipher x1", FaultAction::Malformed, 500, "cipher", 1},
        {"/zr_auth/timestamp=malformed:empty", FaultAction::Malformed, 500, "empty", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ruleText);
        std::string error;
        auto rule = FaultRule::Parse(c.ruleText, error);
        ASSERT_TRUE(rule) << error;
        EXPECT_EQ(rule->action, c.action);
        EXPECT_EQ(rule->status, c.status);
        EXPECT_EQ(rule->malformed, c.malformed);
        EXPECT_EQ(rule->remaining, c.remaining);
    }
}

TEST(FaultRuleTest, BadFaultTextsAreRefused) {
    // 99 and 600 lie just outside the accepted status codes, and a count of zero is refused like
    // one that is not a number.
    for (const char* ruleText : {"", "/route", "route=500", "/r=99", "/r=600", "/r=explode", "/r=malformed:nice",
                             "/r=drop x0", "/r=drop xa"}) {
        SCOPED_TRACE(ruleText);
        std::string error;
        EXPECT_FALSE(FaultRule::Parse(ruleText, error));
        EXPECT_FALSE(error.empty());
    }
}

TEST(FaultRuleTest, APrefixRuleMatchesEveryPathUnderIt) {
    std::string error;
    auto prefix = FaultRule::Parse("/zr_report/*=500", error);
    auto exact = FaultRule::Parse("/zr_report/ads_imp/max=500", error);
    ASSERT_TRUE(prefix && exact);
    EXPECT_TRUE(prefix->Matches("/zr_report/ads_imp/max"));
    // The star may stand for nothing at all, so the bare prefix with its final slash matches too.
    EXPECT_TRUE(prefix->Matches("/zr_report/"));
    EXPECT_FALSE(prefix->Matches("/zr_auth/timestamp"));
    EXPECT_TRUE(exact->Matches("/zr_report/ads_imp/max"));
    EXPECT_FALSE(exact->Matches("/zr_report/ads_imp/max/more"));
}

TEST(SpecialRewardTableTest, DrawsFallOnEntriesInProportionToTheirWeights) {
    // The last number of each entry is its weight, here 1, 0 and 3.
    const devserver::SpecialRewardTable table({{1, 2, 50, 1}, {2, 4, 600, 0}, {3, 2, 200, 3}});
    struct Case {
        double unit;
        int id;
    };
    // Weights 1 and 3 over a total of 4: [0, 0.25) is entry 1, [0.25, 1) entry 3; entry 2 never.
    for (const Case c : {Case{0.0, 1}, Case{0.2499, 1}, Case{0.25, 3}, Case{0.9999999, 3}, Case{1.0, 3},
                         Case{-0.5, 1}}) {
        SCOPED_TRACE(c.unit);
        const auto* entry = table.Draw(c.unit);
        ASSERT_TRUE(entry);
        EXPECT_EQ(entry->id, c.id);
    }
    // With no entries, or a total weight of zero, there is nothing to draw and the result is null.
    EXPECT_FALSE(devserver::SpecialRewardTable({}).Draw(0.5));
    EXPECT_FALSE(devserver::SpecialRewardTable({{1, 2, 50, 0}}).Draw(0.5));
}

}  // namespace
