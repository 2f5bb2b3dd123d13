/*
 * Checks the settings loader and the settings file shipped with the server. The shipped values are
 * compared with the game's own resource files, so that a change on one side alone fails here.
 * Broken settings must be refused with a message, and fields left out must take their defaults.
 * Shipped() loads the real file, while the tests of single fields build small JSON objects and
 * pass them to FromJson.
 */
#include "server/DevServerSettings.h"

#include "engine/core/Application.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <vector>

namespace {

using devserver::DevServerSettings;
using nlohmann::json;

// Gives the whole text, or an empty string when the file cannot be opened. json::parse throws on
// empty text, so a missing JSON file still fails the test.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Rows of a shipped table, without its name and type lines.
std::vector<std::vector<std::string>> CsvRows(const std::string& name) {
    std::istringstream in(ReadFile(engine::Application::resourcesPath() + "/CSVChart/" + name + ".csv"));
    std::vector<std::vector<std::string>> rows;
    std::string line;
    for (int n = 0; std::getline(in, line); ++n) {
        // Files with Windows line ends leave a '\r' on the last cell; without this step, comparing
        // that cell as text would fail.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // `n` counts blank lines too, so the two heading lines must be the first two of the file.
        if (n < 2 || line.empty()) continue;
        std::vector<std::string> cells;
        std::istringstream cellsIn(line);
        // Splits at each comma and knows no quoting. An empty cell at the end of a line is lost:
        // "1,2," gives two cells, so a row can be shorter than its heading.
        for (std::string cell; std::getline(cellsIn, cell, ',');) cells.push_back(cell);
        rows.push_back(cells);
    }
    return rows;
}

// Uses EXPECT because ASSERT cannot be used in a function that returns a value. After a failed
// load the caller gets default settings and goes on, with the failure already recorded.
DevServerSettings Shipped() {
    std::string error;
    auto settings = DevServerSettings::Load(DevServerSettings::DefaultPath(), error);
    EXPECT_TRUE(settings) << error;
    return settings.value_or(DevServerSettings{});
}

TEST(DevServerSettingsTest, TheShippedSecretsMatchTheGamesNetworkSettings) {
    const json network = json::parse(ReadFile(engine::Application::resourcesPath() + "/Settings/NetworkConfig.json"));
    const DevServerSettings settings = Shipped();
    EXPECT_EQ(settings.applicationId, network.at("ApplicationId").get<std::string>());
    EXPECT_TRUE(settings.secretKey == network.at("SecretKey").get<std::string>());  // no value in the failure text
}

TEST(DevServerSettingsTest, TheShippedTablesMatchTheGamesContent) {
    const DevServerSettings settings = Shipped();
    const auto rewards = CsvRows("SpecialReward");
    // Has to stop the test on a mismatch, as the loop indexes both lists with the same `i`.
    // Special rewards must therefore match in order as well.
    ASSERT_EQ(settings.specialRewards.size(), rewards.size());
    for (std::size_t i = 0; i < rewards.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(settings.specialRewards[i].id, std::stoi(rewards[i][0]));
        EXPECT_EQ(settings.specialRewards[i].type, std::stoi(rewards[i][1]));
        EXPECT_DOUBLE_EQ(settings.specialRewards[i].num, std::stod(rewards[i][2]));
    }
    const auto options = CsvRows("RedeemConfig");
    ASSERT_EQ(settings.redeemOptions.size(), options.size());
    // Options are looked up by id, so their order may differ from the table's. Cells 0, 1, 2 and 4
    // are id, money, coins and the once-only mark, where any number but 0 means true.
    for (const auto& row : options) {
        SCOPED_TRACE(row[0]);
        const auto* option = settings.FindRedeemOption(std::stoi(row[0]));
        ASSERT_TRUE(option);
        EXPECT_DOUBLE_EQ(option->money, std::stod(row[1]));
        EXPECT_EQ(option->coins, std::stoi(row[2]));
        EXPECT_EQ(option->onceOnly, std::stoi(row[4]) != 0);
    }
    // The daily openings the server allows are the ones the game offers.
    bool found = false;
    for (const auto& row : CsvRows("BaseConfig")) {
        // The size check comes first, since a row with an empty last cell has no row[1].
        if (row.size() < 2 || row[0] != "special_reward_spin_time") continue;
        found = true;
        EXPECT_EQ(settings.specialRewardsPerDay, std::stoi(row[1]));
    }
    // Without this, a renamed or removed row would let the loop pass with nothing compared.
    EXPECT_TRUE(found);
}

TEST(DevServerSettingsTest, BrokenSettingsAreRefusedWithAReason) {
    // The smallest object that loads. Each case below changes one thing in it, so a refusal can
    // come only from that change.
    const json good = {{"ApplicationId", "a"}, {"SecretKey", "s"}};
    struct Case {
        const char* name;
        json patch;
    };
    // Patches follow the JSON merge rules: null removes a key, so "no secret" drops SecretKey; a
    // list replaces the old one whole. In the case about cents, 0.155 would be 15.5 cents.
    const Case cases[] = {
        {"no secret", {{"SecretKey", nullptr}}},
        {"empty application id", {{"ApplicationId", ""}}},
        {"unknown user type", {{"DefaultUserType", "u_vip"}}},
        {"config not an object", {{"RemoteConfig", 3}}},
        {"negative weight", {{"SpecialRewards", {{{"id", 1}, {"type", 2}, {"num", 1}, {"weight", -1}}}}}},
        {"all weights zero", {{"SpecialRewards", {{{"id", 1}, {"type", 2}, {"num", 1}, {"weight", 0}}}}}},
        {"duplicate option", {{"RedeemOptions", {{{"id", 1}, {"money", 1}, {"coins", 1}, {"once", true}},
                                                 {{"id", 1}, {"money", 2}, {"coins", 2}, {"once", false}}}}}},
        {"money not in whole cents",
         {{"RedeemOptions", {{{"id", 1}, {"money", 0.155}, {"coins", 1}, {"once", true}}}}}},
        {"no token cost", {{"RedeemOptions", {{{"id", 1}, {"money", 1}, {"coins", 0}, {"once", true}}}}}},
        {"payouts not an object", {{"Payouts", 5}}},
        {"negative daily payout", {{"Payouts", {{"UserDailyMoney", -1}}}}},
        {"daily budget as text", {{"Payouts", {{"GlobalDailyMoney", "500"}}}}},
        {"connections not an object", {{"Connections", 8}}},
        {"no workers", {{"Connections", {{"Workers", 0}}}}},
        {"negative queue", {{"Connections", {{"QueueLimit", -1}}}}},
        {"more connections than open files", {{"Connections", {{"MaxConnections", 5000}}}}},
        {"fractional request time", {{"Connections", {{"RequestTimeoutMs", 1.5}}}}},
        {"keep-alive time as text", {{"Connections", {{"KeepAliveTimeoutMs", "2000"}}}}},
        {"console not an object", {{"Console", true}}},
        {"console password in the clear", {{"Console", {{"PasswordHash", "hunter2hunter2"}}}}},
        {"console hash with too few iterations",
         {{"Console", {{"PasswordHash", "pbkdf2-sha256$10$00112233445566778899aabbccddeeff$"
                                        "00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff"}}}}},
        {"console session of no time", {{"Console", {{"SessionMinutes", 0}}}}},
    };
    std::string error;
    // If the unpatched object did not load, every case below would pass for the wrong reason.
    ASSERT_TRUE(DevServerSettings::FromJson(good, error)) << error;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy for each case, because merge_patch changes the object in place.
        json broken = good;
        broken.merge_patch(c.patch);
        // Cleared so that a message left by an earlier case cannot satisfy the check for a reason.
        error.clear();
        EXPECT_FALSE(DevServerSettings::FromJson(broken, error));
        EXPECT_FALSE(error.empty());
    }
}

// Sets two of the five limits and expects the other three to equal those of an object without a
// Connections section. They are compared with the loaded defaults, not with numbers, so a new
// default needs no change here.
TEST(DevServerSettingsTest, ConnectionLimitsOverrideOnlyTheFieldsGiven) {
    std::string error;
    auto defaults = DevServerSettings::FromJson({{"ApplicationId", "a"}, {"SecretKey", "s"}}, error);
    ASSERT_TRUE(defaults) << error;
    auto some = DevServerSettings::FromJson(
        {{"ApplicationId", "a"}, {"SecretKey", "s"}, {"Connections", {{"Workers", 3}, {"KeepAliveTimeoutMs", 0}}}},
        error);
    ASSERT_TRUE(some) << error;
    EXPECT_EQ(some->connections.workers, 3);
    // Zero is a valid value for this field and must be kept, not taken as "not given"; for
    // Workers, zero is refused.
    EXPECT_EQ(some->connections.keepAliveTimeoutMs, 0);
    EXPECT_EQ(some->connections.queueLimit, defaults->connections.queueLimit);
    EXPECT_EQ(some->connections.maxConnections, defaults->connections.maxConnections);
    EXPECT_EQ(some->connections.requestTimeoutMs, defaults->connections.requestTimeoutMs);
    // The shipped file names every limit, at the defaults.
    const auto shipped = Shipped().connections;
    // A changed default has to be changed in the shipped file too, or these comparisons fail.
    EXPECT_EQ(shipped.workers, defaults->connections.workers);
    EXPECT_EQ(shipped.queueLimit, defaults->connections.queueLimit);
    EXPECT_EQ(shipped.maxConnections, defaults->connections.maxConnections);
    EXPECT_EQ(shipped.requestTimeoutMs, defaults->connections.requestTimeoutMs);
    EXPECT_EQ(shipped.keepAliveTimeoutMs, defaults->connections.keepAliveTimeoutMs);
    // And the payout limits, at theirs: $5 a user and $500 for everyone, a UTC day.
    EXPECT_EQ(Shipped().payouts.userDailyCents, 500);
    // Limits are kept in whole cents, so $500 is 50000.
    EXPECT_EQ(Shipped().payouts.globalDailyCents, 50000);
    // These come from an object without a Payouts section, so they show that the limits apply even
    // when the settings do not mention them.
    EXPECT_EQ(defaults->payouts.userDailyCents, 500);
    EXPECT_EQ(defaults->payouts.globalDailyCents, 50000);
}

}  // namespace
