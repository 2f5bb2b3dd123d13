// The impression queue against the real dev server: the login starts the dispatcher with the
// device description, and impressions recorded while the server is down reach it in one
// request after a restart.
#include "AnalyticsTestSupport.h"
#include "DevServerProcess.h"

#include "game/analytics/KbPlayerPrefsUtils.h"
#include "game/analytics/KibanaEventDispatcher.h"
#include "game/network/LoginHelper.h"
#include "game/persistence/LocalPrefsManager.h"

#include <memory>

namespace analytics_test {
namespace {

using namespace KibanaEvent;
using testing_support::DevServerProcess;

// Used only to count the POSTs the second server handled. What the records contain is read from
// the server's own /__test/ad_impressions listing, so delivery and number of requests are checked
// apart.
constexpr const char* kRoute = "/zr_report/ads_imp/max";

// Success must hold with no login still under way. A timeout comes back as false, so callers have
// to assert the result.
bool LoggedIn(testing_support::TestWorld& world) {
    return world.PumpUntil([] { return LoginHelper::Instance().isLoginSuccess && !LoginHelper::Instance().isLogining; },
                     10s);
}

// A key never written reads as JSON null, which differs from the empty array, so a wait for
// Json::array() cannot mistake a missing queue for an emptied one.
Json StoredQueue() {
    return Json::parse(engine::PlayerPrefs::GetString(KbPlayerPrefsUtils::MONETEZATION_ADS_EVENT_LIST, "null"));
}

TEST(DevServerEventReportTest, ImpressionsRecordedWhileTheServerIsDownReachItInOneRequestAfterARestart) {
    testing_support::TestWorld world;
    auto first = std::make_unique<DevServerProcess>(testing_support::DevServerBinary());
    ASSERT_TRUE(first->running()) << first->error();
    NetworkManager::SetServerOverride(first->authority());
    world.Boot();
    ASSERT_TRUE(LoggedIn(world));

    // The login answer started the dispatcher with the stored user and the device.
    auto& dispatcher = KibanaEventDispatcher::Instance();
    ASSERT_TRUE(dispatcher.isInit());
    const std::string uid = LocalPrefsManager::Instance().UserId();
    ASSERT_FALSE(uid.empty());
    EXPECT_EQ(dispatcher.baseModel.uid, uid);
    EXPECT_EQ(dispatcher.baseModel.app_id, "plateful");
    EXPECT_EQ(dispatcher.baseModel.gaid, LocalPrefsManager::Instance().Gaid());
    // The comparison above would also hold for two empty values; this rules that out.
    EXPECT_FALSE(dispatcher.baseModel.gaid.value_or("").empty());
    EXPECT_EQ(dispatcher.baseModel.timezone, "8");

    // The server goes down before the first impression, so both sends fail and both events stay
    // stored.
    first->Stop();
    first.reset();
    dispatcher.AddMonetezationAdsEvent(KibanaAdsType::incentive, "", "dev-rewarded-video", "SimNetwork", "impression",
                                       "SpeedUp");
    // Letting the first attempt end before the next impression gives each event its own failed
    // try.
    ASSERT_TRUE(PumpUntilIdle(world));
    dispatcher.AddMonetezationAdsEvent(KibanaAdsType::interstitial, "", "dev-interstitial", "SimNetwork", "impression",
                                       "Null");
    ASSERT_TRUE(PumpUntilIdle(world));
    ASSERT_EQ(StoredQueue().size(), 2u);

    // With false the stored preferences survive: the queue and the user id must carry over into
    // the new run.
    world.Restart(false);
    DevServerProcess second(testing_support::DevServerBinary());
    ASSERT_TRUE(second.running()) << second.error();
    // Set before Boot, because the login that follows has to find the second process.
    NetworkManager::SetServerOverride(second.authority());
    world.Boot();
    ASSERT_TRUE(LoggedIn(world));
    ASSERT_TRUE(world.PumpUntil([] { return StoredQueue() == Json::array(); }, 10s));
    ASSERT_TRUE(PumpUntilIdle(world));

    const Json records = second.Call("GET", "/__test/ad_impressions").body["data"]["records"];
    // Asserted first, since the checks below index both records.
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0]["category"], "incentive");
    EXPECT_EQ(records[0]["ad_local_place"], "SpeedUp");
    EXPECT_EQ(records[1]["category"], "interstitial");
    EXPECT_EQ(records[1]["uid"], uid);
    // The server logs an answer just after sending it.
    ASSERT_TRUE(world.PumpUntil([&] { return second.Served("POST", kRoute) >= 1; }, 3s));
    EXPECT_EQ(second.Served("POST", kRoute), 1u) << "the whole queue in one request";
}

}  // namespace
}  // namespace analytics_test
