// The SDK substitutes of the engine layer: the device ids made once and kept, a damaged ids
// file, the JSON-lines record, and installing another implementation.
#include "AnalyticsTestSupport.h"

#include "engine/core/Application.h"
#include "engine/sdk/AnalyticsSdk.h"
#include "engine/sdk/AttributionSdk.h"
#include "engine/sdk/DeviceIdentity.h"
#include "engine/sdk/JsonLinesFile.h"

#include <filesystem>

namespace analytics_test {
namespace {

using testing_support::TestWorld;

TEST(SdkSubstituteTest, DeviceIdsAreMadeOnceAndKeptInTheDataFolder) {
    TestWorld world;
    const auto first = engine::DeviceIdentity::Load();
    EXPECT_EQ(first.advertisingId.size(), 36u);
    EXPECT_EQ(first.deviceId.size(), 16u);
    const auto again = engine::DeviceIdentity::Load();
    EXPECT_EQ(again.advertisingId, first.advertisingId);
    EXPECT_EQ(again.deviceId, first.deviceId);

    // Another data folder is another device.
    testing_support::TempDir other;
    // The ids belong to the folder and not to the process: once the path points at an empty
    // folder, the next Load makes a new pair.
    engine::Application::SetPersistentDataPath(other.path());
    EXPECT_NE(engine::DeviceIdentity::Load().advertisingId, first.advertisingId);
}

TEST(SdkSubstituteTest, ADamagedIdsFileIsReplacedWithALogLine) {
    TestWorld world;
    const std::string path = world.dataDir() + "/" + engine::DeviceIdentity::kFileName;
    // Three kinds of damage: text that is not JSON, a number where a string belongs, and strings
    // of the wrong length.
    for (const char* text : {"garbage", R"({"advertising_id": 3})", R"({"advertising_id":"x","device_id":"y"})"}) {
        SCOPED_TRACE(text);
        std::ofstream(path, std::ios::trunc) << text;
        // Without this, the log line from the pass before would satisfy the check below.
        world.log().Clear();
        const auto ids = engine::DeviceIdentity::Load();
        EXPECT_EQ(ids.advertisingId.size(), 36u);
        EXPECT_TRUE(world.log().Contains("new device ids"));
        EXPECT_EQ(engine::DeviceIdentity::Load().advertisingId, ids.advertisingId) << "the new ids are kept";
    }
}

TEST(SdkSubstituteTest, ALineFileThatCannotBeWrittenFailsQuietlyOnceAndRecovers) {
    TestWorld world;
    engine::JsonLinesFile file("events.jsonl");
    // A folder where the file should be: appending fails, and the failure is logged once.
    std::filesystem::create_directories(file.Path());
    auto line = engine::JsonLinesFile::StampedLine();
    line["name"] = "x";
    EXPECT_FALSE(file.Append(line));
    EXPECT_FALSE(file.Append(line));
    EXPECT_EQ(world.log().Count("cannot write"), 1u);
    // The folder is empty, so a plain remove is enough. The same file object then writes again,
    // with no reset after its failures.
    std::filesystem::remove(file.Path());
    EXPECT_TRUE(file.Append(line));
    const auto lines = ReadJsonLines(world.dataDir(), "events.jsonl");
    // One line means the two failed appends were dropped and not kept for later.
    ASSERT_EQ(lines.size(), 1u);
    // Both fields hold the moment at which StampedLine was called, once as UTC text and once in
    // milliseconds.
    EXPECT_EQ(lines[0].at("time"), "2026-12-31T15:59:00.000Z");
    EXPECT_EQ(lines[0].at("time_ms"), testing_support::kNewYearsEveUtcMs);
}

TEST(SdkSubstituteTest, AnInstalledServiceReceivesTheCallsUntilTheProcessIsReset) {
    // Writes its calls to a list owned by the test, because Install takes the object over and the
    // test could not safely look inside it after the world is gone.
    struct Recording final : engine::AnalyticsSdk {
        std::vector<std::string>* calls;
        explicit Recording(std::vector<std::string>* sink) : calls(sink) {}
        void Start(const std::string&, const std::string& channel) override { calls->push_back("start " + channel); }
        bool IsStarted() const override { return true; }
        void Event(const std::string& name, const Attributes&) override { calls->push_back(name); }
        void EventValue(const std::string& name, const Attributes&, int) override { calls->push_back(name); }
        void SetUserLevel(int) override {}
        void StartLevel(const std::string&) override {}
        void FinishLevel(const std::string&) override {}
    };
    // Declared outside the block so that it outlives the installed service, which holds a pointer
    // to it.
    std::vector<std::string> calls;
    {
        TestWorld world;
        engine::AnalyticsSdk::Install(std::make_unique<Recording>(&calls));
        engine::AnalyticsSdk::Current().Event("e", {});
        EXPECT_EQ(calls, (std::vector<std::string>{"e"}));
        // The substitute's file is absent, so the event went to the installed service alone.
        EXPECT_FALSE(std::filesystem::exists(world.dataDir() + "/analytics.jsonl"));
    }
    TestWorld fresh;
    engine::AnalyticsSdk::Current().Event("after", {});
    EXPECT_EQ(calls.size(), 1u) << "a reset process starts with the substitute again";
}

}  // namespace
}  // namespace analytics_test
