// The bodies of the two event reports, byte for byte: every member of an event in its order,
// unset ones as null, text that is not UTF-8 replaced rather than refused.
#include "game/analytics/KibanaAdsInternalRequestInput.h"
#include "game/analytics/KibanamonetezationRequestInput.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Fills both kinds of report with events and compares ToJson with the complete expected string, so
// a change in member order, spacing or null handling fails. Both events write uid first, then the
// fourteen members spelled here, then their own; the run has no comma at either end, so the text
// around it supplies both.
const std::string kUnsetBaseMembers =
    R"("app_pkg":null,"app_id":null,"app_version":null,"platform":null,"country":null,"gaid":null,"idfa":null,)"
    R"("idfv":null,"android_id":null,"language":null,"timezone":null,"timestamp_milli":null,"category":null,)"
    R"("ad_local_place":null)";

TEST(ReportBodyTest, BothEventReportsWriteTheirRecordsMemberByMember) {
    KibanaEvent::KibanaAdsInternalRequestInput internal;
    auto stage = std::make_shared<KibanaEvent::AdsInternalModel>();
    stage->uid = "u-1";
    stage->ad_stage = "impression";
    stage->ad_message = "bad \xff byte";
    // One event listed twice must be written twice.
    internal.record = {stage, stage};
    // The byte FF cannot occur in UTF-8 and comes back as EF BF BD, the replacement character
    // U+FFFD. That piece is an ordinary literal because a raw one would keep the backslashes as
    // text.
    const std::string stageJson = R"({"uid":"u-1",)" + kUnsetBaseMembers +
                                  R"(,"ad_stage":"impression","ad_placement_id":null,"ad_platform":null,)"
                                  "\"ad_message\":\"bad \xEF\xBF\xBD byte\",\"ad_unit\":null}";
    EXPECT_EQ(internal.ToJson(), R"({"record":[)" + stageJson + "," + stageJson + "]}");

    KibanaEvent::KibanamonetezationRequestInput impressions;
    EXPECT_EQ(impressions.ToJson(), R"({"record":[]})");
    auto shown = std::make_shared<KibanaEvent::KibanaMonetezationAdsModel>();
    shown->uid = "u-2";
    shown->ad_unit = "unit-9";
    impressions.record = {shown};
    // Here ad_message follows ad_unit, while the other event has it before.
    EXPECT_EQ(impressions.ToJson(), R"({"record":[{"uid":"u-2",)" + kUnsetBaseMembers +
                                        R"(,"ad_placement_id":null,"ad_platform":null,"ad_unit":"unit-9","ad_message":null}]})");
}

}  // namespace
