// Attribution counting of paid videos: every one sends WATCH_VIDEO; the 1st, 10th, 20th, 50th
// and 100th also send their milestone event and the server key event 0 to 4.
#include "AdsTestSupport.h"
#include "LocalHttpServer.h"

#include "engine/platform/HttpClient.h"
#include "game/ads/VideoHelper.h"
#include "game/network/NetworkManager.h"
#include "game/persistence/LocalPrefsManager.h"

#include <chrono>
#include <optional>
#include <thread>

namespace {

using ads_test::kFrame;
using ads_test::kVideoSeconds;

// Follows a paid video from VideoHelper to its two outputs, the attribution record and the key
// events received by a local HTTP server. Two tests skip the playback: they open a request with
// PlayVideoAd and then call VideoCloseCallback themselves, while the remaining one lets the video
// play out in simulated time. HTTP requests complete in real time, so PumpNetwork has to run after
// the close and before the server's requests are read.
class WatchVideoMilestoneTest : public ads_test::AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        // Done before the test body runs, so the key events go to the local server from the first
        // request on.
        NetworkManager::SetServerOverride(server.authority());
    }
    void TearDown() override { testing_support::TestWorld::ResetProcess(); }

    // Zero-length frames until the client has nothing in flight.
    void PumpNetwork() {
        // A real-time limit, so that a request that never completes ends in a failed expectation
        // and not in an endless loop. The do-while runs at least one frame even if nothing is in
        // flight yet, and the short sleep gives the transfer time to progress.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        do {
            world.Step(1, 0.0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        } while (engine::HttpClient::Instance().InFlightCount() > 0 && std::chrono::steady_clock::now() < end);
    }

    // The key events the server received, by id.
    std::vector<int> KeyEvents() const {
        std::vector<int> ids;
        const std::string marker = "/user_key_events/";
        for (const auto& request : server.requests()) {
            const auto at = request.path.find(marker);
            // The id is the number right after the marker: a path ending in "/user_key_events/3"
            // yields 3. Requests to other paths are skipped, so unrelated traffic does not disturb
            // the counts.
            if (at != std::string::npos) ids.push_back(std::stoi(request.path.substr(at + marker.size())));
        }
        return ids;
    }

    testing_support::LocalHttpServer server;
};

TEST_F(WatchVideoMilestoneTest, MilestoneVideosSendTheirEventAndKeyEvent) {
    struct Case {
        int videoNumber;
        const char* milestone;  // nullptr: none
        // Empty means that no key event is expected. A plain 0 could not say so, because 0 is the
        // id sent for the first video.
        std::optional<int> keyEvent;
    };
    const Case cases[] = {
        {1, "FIRST_WATCH_VIDEO", 0}, {2, nullptr, {}},         {10, "WATCH_VIDEO_10", 1},   {20, "WATCH_VIDEO_20", 2},
        {50, "WATCH_VIDEO_50", 3},   {99, nullptr, {}},        {100, "WATCH_VIDEO_100", 4}, {101, nullptr, {}},
    };
    StartAds(false);
    auto& prefs = LocalPrefsManager::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.videoNumber);
        // The record and the server's request list keep growing over the loop, so the sizes are
        // noted here and only what lies beyond them is attributed to this case.
        const auto eventsBefore = AttributionEvents().size();
        const auto keysBefore = KeyEvents().size();
        // One below the wanted number, because the paid close raises the counter itself: for case
        // 100 the stored 99 becomes 100 and triggers the milestone.
        prefs.SetTotalWatchVideoTimes(c.videoNumber - 1);
        int paid = 0;
        VideoHelper::PlayVideoAd([&paid](const std::string&) { ++paid; }, nullptr, ShowAdPlace::SpeedUp);
        // The network was not started, so no video can finish by itself; this call stands for the
        // end of a video watched in full.
        VideoHelper::VideoCloseCallback(ads_test::kNetworkName, true);
        PumpNetwork();

        EXPECT_EQ(paid, 1);
        EXPECT_EQ(prefs.TotalWatchVideoTimes(), c.videoNumber);
        const auto events = AttributionEvents();
        std::vector<std::string> sent(events.begin() + static_cast<std::ptrdiff_t>(eventsBefore), events.end());
        std::vector<std::string> expected = {"WATCH_VIDEO"};
        if (c.milestone) expected.push_back(c.milestone);
        EXPECT_EQ(sent, expected);
        const auto keys = KeyEvents();
        std::vector<int> newKeys(keys.begin() + static_cast<std::ptrdiff_t>(keysBefore), keys.end());
        // Comparing whole vectors also catches a surplus key event, for example one sent at video
        // 99 or 101.
        EXPECT_EQ(newKeys, c.keyEvent ? std::vector<int>{*c.keyEvent} : std::vector<int>{});
    }
}

TEST_F(WatchVideoMilestoneTest, TheFirstVideoWatchedOnScreenReportsKeyEventZero) {
    StartAds();
    int paid = 0;
    VideoHelper::PlayVideoAd([&paid](const std::string&) { ++paid; }, nullptr, ShowAdPlace::CheckIn);
    // Here the close callback is reached by the playback itself, which ties the counting to a
    // video really shown on screen.
    world.StepSeconds(kVideoSeconds, kFrame);
    PumpNetwork();
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(AttributionCount("WATCH_VIDEO"), 1u);
    EXPECT_EQ(AttributionCount("FIRST_WATCH_VIDEO"), 1u);
    EXPECT_EQ(KeyEvents(), std::vector<int>{0});
}

TEST_F(WatchVideoMilestoneTest, AnUnpaidCloseGoesToTheFailureCallbackWithoutCounting) {
    StartAds(false);
    int paid = 0, failed = 0;
    VideoHelper::PlayVideoAd([&paid](const std::string&) { ++paid; }, [&failed] { ++failed; }, ShowAdPlace::SpeedUp);
    // With false the close counts as unpaid: the failure callback runs once, and the counter, the
    // record and the server stay untouched.
    VideoHelper::VideoCloseCallback(ads_test::kNetworkName, false);
    PumpNetwork();
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(LocalPrefsManager::Instance().TotalWatchVideoTimes(), 0);
    EXPECT_TRUE(AttributionEvents().empty());
    EXPECT_TRUE(KeyEvents().empty());
}

}  // namespace
