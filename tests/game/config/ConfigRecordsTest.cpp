// Records of the login answer's configuration, the network settings and the board layout.
#include "ConfigTestSupport.h"

#include "game/config/CustomCofig.h"
#include "game/config/NetworkConfig.h"
#include "game/config/PlatePosConfig.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <set>
#include <string>
#include <utility>

namespace {

// Three kinds of JSON configuration are read here, and each treats bad input in its own way.
// CustomCofig throws on a member of the wrong kind and leaves absent sub-records unset,
// NetworkConfig falls back to a default member by member, and PlatePosConfig rejects the whole
// layout. Most tests parse literal JSON, while two point the resources path at the repository
// folder to check the shipped files. The round-trip suite runs each text through Parse, toString
// and Parse again.
class CustomConfigRoundTrip : public ::testing::TestWithParam<const char*> {};

TEST_P(CustomConfigRoundTrip, ReadWriteReadGivesTheSameRecord) {
    const CustomCofig first = CustomCofig::Parse(GetParam());
    const CustomCofig second = CustomCofig::Parse(first.toString());
    // Comparing the records and then their texts covers both directions: a member that toString
    // drops breaks the first check, and unstable output breaks the second.
    EXPECT_EQ(first, second) << first.toString();
    EXPECT_EQ(first.toString(), second.toString());
}

// Adjacent raw strings join into one parameter, so the first three lines are a single full
// document and there are five cases in all. The others cover a lone zero, an empty object, an
// explicit null beside an unknown member, and a null string.
INSTANTIATE_TEST_SUITE_P(
    Login, CustomConfigRoundTrip,
    ::testing::Values(R"({"video_config":{"Max_Video_Unit_Id":"rv-1"},"interstitial_config":{"Max_Interstitial_Unit_Id":"in-1"},)"
                      R"("banner_config":{"Max_Banner_Unit_Id":"bn-1"},"custom_config":{"Max_Sdk_Key":"sdk","IntersAdInterval":45},)"
                      R"("switch_config":{"IsShowIntersAds":false,"IsShowRedeem":true}})",
                      R"({"custom_config":{"IntersAdInterval":0}})", R"({})",
                      R"({"video_config":null,"switch_config":{"IsShowRedeem":true},"extra":[1,2]})",
                      R"({"custom_config":{"Max_Sdk_Key":null}})"));

TEST(CustomConfigTest, MembersAreReadByName) {
    const CustomCofig config = CustomCofig::Parse(
        R"({"video_config":{"Max_Video_Unit_Id":"rv-1"},"custom_config":{"Max_Sdk_Key":"sdk","IntersAdInterval":45},)"
        R"("switch_config":{"IsShowIntersAds":false,"IsShowRedeem":true}})");
    // Sub-records are optional, so each is asserted before it is dereferenced; a plain EXPECT
    // would go on and read through an empty one.
    ASSERT_TRUE(config.video_config);
    EXPECT_EQ(config.video_config->Max_Video_Unit_Id, "rv-1");
    EXPECT_FALSE(config.interstitial_config);
    EXPECT_FALSE(config.banner_config);
    ASSERT_TRUE(config.custom_config);
    EXPECT_EQ(config.custom_config->Max_Sdk_Key, "sdk");
    EXPECT_EQ(config.custom_config->IntersAdInterval, 45);
    ASSERT_TRUE(config.switch_config);
    EXPECT_FALSE(config.switch_config->IsShowIntersAds);
    EXPECT_TRUE(config.switch_config->IsShowRedeem);
}

TEST(CustomConfigTest, AbsentRecordsAreAbsentAndWrittenAsNull) {
    const CustomCofig config = CustomCofig::Parse(R"({"custom_config":{"IntersAdInterval":0}})");
    EXPECT_FALSE(config.switch_config);
    // Two kinds of absence differ in the output: a missing sub-record is written as null, but a
    // missing string inside a present record is written as "". The comparison is on exact text, so
    // member order counts too.
    EXPECT_EQ(config.toString(),
              R"({"video_config":null,"interstitial_config":null,"banner_config":null,)"
              R"("custom_config":{"Max_Sdk_Key":"","IntersAdInterval":0},"switch_config":null})");
}

TEST(CustomConfigTest, EachRecordWritesItsOwnJson) {
    // The extra parentheses are needed because the preprocessor would otherwise split the macro
    // arguments at the comma inside the braces.
    EXPECT_EQ((SwitchConfig{true, false}).toString(), R"({"IsShowIntersAds":true,"IsShowRedeem":false})");
    EXPECT_EQ((RealCustomConfig{"k", 3}).toString(), R"({"Max_Sdk_Key":"k","IntersAdInterval":3})");
    EXPECT_EQ((RewardVideoConfig{"r"}).toString(), R"({"Max_Video_Unit_Id":"r"})");
    EXPECT_EQ((InterstitialAdConfig{"i"}).toString(), R"({"Max_Interstitial_Unit_Id":"i"})");
    EXPECT_EQ((BannerAdConfig{"b"}).toString(), R"({"Max_Banner_Unit_Id":"b"})");
}

TEST(CustomConfigTest, MemberOfTheWrongKindThrows) {
    // Covers a string for a bool, a string for a number, an array for a record, an array at the
    // root, and text that is not JSON. Parse errors share the json::exception base, so one check
    // fits all five.
    for (const char* text : {R"({"switch_config":{"IsShowRedeem":"yes"}})", R"({"custom_config":{"IntersAdInterval":"x"}})",
                             R"({"video_config":[1]})", R"([])", "not json"}) {
        EXPECT_THROW(CustomCofig::Parse(text), nlohmann::json::exception) << text;
    }
}

TEST(NetworkConfigTest, NewSettingsHaveTheDefaults) {
    const NetworkConfig config = NetworkConfig::FromJson(nlohmann::json::object());
    EXPECT_EQ(config.MaxConnectionPerServer, 4);
    EXPECT_EQ(config.RequestTimeout, 30);
    EXPECT_EQ(config.ConnectionTimeout, 30);
    EXPECT_EQ(config.ProServerDomain, "");
}

// Each member is judged alone: 300 connections, a word for a timeout and a number for an id fall
// back to their defaults, while the valid 12 beside them is still taken.
TEST(NetworkConfigTest, MembersOfTheWrongKindOrRangeKeepTheDefault) {
    const NetworkConfig config = NetworkConfig::FromJson(
        nlohmann::json::parse(R"({"MaxConnectionPerServer":300,"RequestTimeout":"ten","ConnectionTimeout":12,"ApplicationId":5})"));
    EXPECT_EQ(config.MaxConnectionPerServer, 4);
    EXPECT_EQ(config.RequestTimeout, 30);
    EXPECT_EQ(config.ConnectionTimeout, 12);
    EXPECT_EQ(config.ApplicationId, "");
}

TEST(NetworkConfigTest, ShippedSettingsPointAtTheLocalDevServer) {
    engine::Application::SetResourcesPath(PLATEFUL_RESOURCES_DIR);
    const auto config = NetworkConfig::Load();
    ASSERT_TRUE(config);
    EXPECT_EQ(config->DevServerDomain, "127.0.0.1:8787");
    EXPECT_EQ(config->ProServerDomain, "127.0.0.1:8787");
    EXPECT_EQ(config->MaxConnectionPerServer, 4);
    EXPECT_EQ(config->RequestTimeout, 30);
    EXPECT_EQ(config->ConnectionTimeout, 30);
    // Only presence is checked for these two, so their values do not have to be repeated in the
    // test.
    EXPECT_FALSE(config->ApplicationId.empty());
    EXPECT_FALSE(config->SecretKey.empty());
}

class PlateLayoutTest : public TempResourcesTest {};

TEST_F(PlateLayoutTest, ShippedLayoutHasFifteenDistinctPlatesOnScreen) {
    // Replaces the temporary folder chosen by SetUp, because this test is about the layout in the
    // repository.
    engine::Application::SetResourcesPath(PLATEFUL_RESOURCES_DIR);
    const auto layout = PlatePosConfig::Load();
    ASSERT_TRUE(layout);
    ASSERT_EQ(layout->platePosModels.size(), 15u);
    std::set<std::pair<int, int>> positions;
    for (std::size_t i = 0; i < layout->platePosModels.size(); ++i) {
        const PlatePosModel& plate = layout->platePosModels[i];
        // A plate's name must be its index as text, "0" to "14", so reordering the file without
        // renaming the plates fails here.
        EXPECT_EQ(plate.Name, std::to_string(i));
        // The limits work out to 440 either side of zero for X and 660 for Y.
        EXPECT_LE(std::abs(plate.PositonX), 540 - 100) << plate.Name;
        EXPECT_LE(std::abs(plate.PositonY), 960 - 300) << plate.Name;
        positions.insert({plate.PositonX, plate.PositonY});
    }
    // The set merges equal pairs, so 15 entries prove that no two plates share a position.
    EXPECT_EQ(positions.size(), 15u);
}

TEST_F(PlateLayoutTest, MalformedOrMissingLayoutGivesNone) {
    // No file has been written yet, so this is the missing case. The texts below are an array
    // root, a list given as an object, a numeric name, a missing PositonY and cut-off JSON; each
    // gives an empty result, not an exception.
    EXPECT_FALSE(PlatePosConfig::Load());
    for (const char* text : {"[]", R"({"platePosModels":{}})", R"({"platePosModels":[{"Name":0,"PositonX":1,"PositonY":2}]})",
                             R"({"platePosModels":[{"Name":"0","PositonX":1}]})", "{"}) {
        WriteResource("Config/PlatesPosConfig.json", text);
        EXPECT_FALSE(PlatePosConfig::Load()) << text;
    }
}

}  // namespace
