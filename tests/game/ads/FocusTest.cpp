// The focus a video takes away is not the player coming back: the start-up component reports the
// app's activation when the focus returns, except while a rewarded video is on screen and for
// the return that a closing video causes.
#include "AdsTestSupport.h"

#include "engine/core/World.h"
#include "game/ads/VideoHelper.h"

namespace {

using ads_test::kFrame;
using ads_test::kVideoSeconds;

class FocusTest : public ads_test::AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        world.Boot();
        world.Step(2, kFrame);
        launchActivations = AttributionCount("OPEN_APP");
        EXPECT_EQ(launchActivations, 1u) << "the launch is an arrival in the foreground";
    }

    // Activations after the launch's own.
    std::size_t Activations() const { return AttributionCount("OPEN_APP") - launchActivations; }

    void StartNetwork() {
        MaxAdManager::Instance().LoginSuccessRetryInitSdk("login-key");
        world.StepSeconds(ads_test::kInitSeconds + ads_test::kLoadSeconds, kFrame);
    }

    std::size_t launchActivations = 0;

    static void Play(int& paid) {
        VideoHelper::PlayVideoAd([&paid](const std::string&) { ++paid; }, nullptr, ShowAdPlace::SpeedUp);
    }
};

TEST_F(FocusTest, StartUpCreatesTheAdObjectsFirst) {
    MaxAdManager& ads = MaxAdManager::Instance();
    EXPECT_TRUE(ads.isInitDone());
    ASSERT_NE(ads.maxVideoAd, nullptr);
    ASSERT_NE(ads.maxInterstitalAd, nullptr);
    ASSERT_NE(ads.maxBannerAd, nullptr);
    EXPECT_NE(network->Banner(ads.Banner_Unit_Id), nullptr) << "the banner is created at start-up";
    EXPECT_FALSE(network->IsInitialized()) << "the network starts only after a login with a key";
}

TEST_F(FocusTest, AWatchedVideoReportsNoActivationButAPlayerComingBackDoes) {
    StartNetwork();
    engine::World::Current().SetFocus(true);
    ASSERT_EQ(Activations(), 1u);

    int paid = 0;
    Play(paid);
    ASSERT_TRUE(network->isShowing());
    engine::World::Current().SetFocus(true);  // a focus return while the video is on screen
    EXPECT_EQ(Activations(), 1u);
    world.StepSeconds(kVideoSeconds, kFrame);
    EXPECT_EQ(paid, 1);
    EXPECT_TRUE(engine::Application::isFocused());
    EXPECT_EQ(Activations(), 1u) << "the closing video's own focus return is ignored";

    engine::World::Current().SetFocus(false);
    engine::World::Current().SetFocus(true);
    EXPECT_EQ(Activations(), 2u);
}

TEST_F(FocusTest, AfterAVideoClosedEarlyTheNextReturnIsReportedAgain) {
    StartNetwork();
    int paid = 0;
    Play(paid);
    world.StepSeconds(1, kFrame);
    TapClose();
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(Activations(), 0u);

    engine::World::Current().SetFocus(false);
    engine::World::Current().SetFocus(true);
    EXPECT_EQ(Activations(), 1u);
}

}  // namespace
