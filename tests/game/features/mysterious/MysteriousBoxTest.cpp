// The mysterious box in the booted game against the dev server, through taps: the reset label,
// the reward list, the openings and their video rule, the server's reward and its claim, and
// the faults of a request that fails, is tapped twice, or answers after the window closed.
#include "BusRecorder.h"
#include "Input.h"
#include "ServerGameTest.h"

#include "AdTestNetwork.h"
#include "engine/core/Application.h"
#include "engine/sdk/ads/AdNetwork.h"
#include "engine/sdk/ads/SimulatedAdNetwork.h"
#include "game/ads/MaxAdManager.h"
#include "game/ads/MaxVideoAd.h"
#include "game/config/CSVManager.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "game/cashout/MysteriousBoxRewardModel.h"
#include "game/cashout/MysteriousHandler.h"
#include "game/economy/CashDataManager.h"
#include "game/economy/MoneyDataManager.h"
#include "game/economy/ProfitManager.h"
#include "game/features/mysterious/MySteriousRewardAnim.h"
#include "game/features/mysterious/MysteriousRewardView.h"
#include "game/features/mysterious/MysteriousView.h"
#include "game/persistence/LocalPrefsManager.h"
#include "game/registry/InstanceManager.h"
#include "game/ui/screen/CustomUISprite.h"
#include "game/ui/smallwindows/HintStr.h"
#include "game/ui/smallwindows/HintView.h"

#include "engine/core/Time.h"
#include "game/runtime/access/AccessSettings.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

using testing_support::FindInWindow;

// The path the box posts to. Served() counts its answers and the failure test aims its fault at
// it, so it must match what the game requests.
constexpr const char* kSpecialRoute = "/protected/zr_game_acts/zestrix/special_reward";

// The shipped base configuration with three openings a day, the first of which needs a video.
std::string BaseConfig() {
    // Built from the shipped file, so every other setting stays as the game has it and just two
    // lines are replaced.
    std::ifstream in(std::string(PLATEFUL_RESOURCES_DIR) + "/CSVChart/BaseConfig.csv");
    std::ostringstream out;
    for (std::string line; std::getline(in, line);) {
        // rfind with position 0 tests for a prefix. The comma belongs to it, so a longer key with
        // the same beginning is not replaced.
        if (line.rfind("special_reward_spin_time,", 0) == 0) line = "special_reward_spin_time,3";
        // With this value the tests below see the video button when three openings are left and
        // the normal button when two are left.
        if (line.rfind("special_ad_show,", 0) == 0) line = "special_ad_show,3";
        out << line << "\n";
    }
    return out.str();
}

// The server is started once for the suite and shared by the tests, while each test boots its own
// game. That is why request counts are compared with a value taken earlier in the same test.
class MysteriousBoxTest : public testing_support::ServerGameTest {
protected:
    // The server pays 2.9 cash for every opening.
    static void SetUpTestSuite() {
        // A single reward in the list leaves the server nothing to choose from, so every opening
        // gives the same result. The second argument swaps in the base configuration made above.
        StartSuite({{"SpecialRewards", {{{"id", 3}, {"type", 2}, {"num", 2.9}, {"weight", 1}}}}},
                   {{"CSVChart/BaseConfig.csv", BaseConfig()}});
    }
    static void TearDownTestSuite() { StopSuite(); }

    // A player who has used `used` of today's openings, with an e-mail unless told otherwise,
    // in the open box window.
    void OpenWith(int used, const std::string& email = "player@example.com") {
        // The saved values must be in place before the boot, because the game starts from them.
        auto& prefs = LocalPrefsManager::Instance();
        prefs.SetMysteriousBoxTimes(used);
        // Pairs the used count with a reset time of now, so that it stands for today's openings.
        // The clock gives milliseconds and the setting holds seconds.
        prefs.SetLastResetSpecialRewardTime(world.clock().UtcMillis() / 1000);
        // An empty address is not stored at all, which leaves the player without an e-mail.
        if (!email.empty()) prefs.SetEmailAddress(email);
        ASSERT_TRUE(BootToMainView());
        Open(WindowID::MysteriousBoxView);
        ASSERT_TRUE(Shown(WindowID::MysteriousBoxView));
    }
    // A missing object or label gives a text that names the part, so a failed comparison says what
    // was not found instead of crashing.
    static std::string Text(WindowID id, const char* part) {
        auto* object = FindInWindow(id, part);
        auto* label = object ? object->GetComponent<engine::UILabel>() : nullptr;
        return label ? label->text : "(no label " + std::string(part) + ")";
    }
    // A missing part counts as not active, so a false result alone does not prove that the part
    // exists.
    static bool Active(WindowID id, const char* part) {
        auto* object = FindInWindow(id, part);
        return object && object->activeInHierarchy();
    }
    // Reads the shader of the material the sprite is drawn with, so it checks what the player sees
    // and not a flag. False when the part or its sprite is missing.
    static bool Grey(const char* part) {
        auto* object = FindInWindow(WindowID::MysteriousBoxView, part);
        auto* sprite = object ? object->GetComponent<CustomUISprite>() : nullptr;
        return sprite && sprite->DrawMaterial().shader == CustomUISprite::GRAY_SHADER;
    }
    // The list items are made when the window opens, named by reward id under the grid.
    static engine::GameObject* Item(const char* id) {
        auto* grid = FindInWindow(WindowID::MysteriousBoxView, MysteriousView::REWARD_GRID);
        return grid ? grid->FindInChildren(id) : nullptr;
    }
    // Counts just the POSTs answered with 200; a request that met a fault with another status is
    // not included.
    std::size_t Served() const { return server->Served("POST", kSpecialRoute, 200); }
    static double Cash() { return InstanceManager::Instance().CashDataManager()->CurrentOwnedCash(); }
    static int Used() { return LocalPrefsManager::Instance().MysteriousBoxTimes(); }
    static std::string Hint() {
        auto* object = FindInWindow(WindowID::HintView, HintView::LABEL);
        return object ? object->GetComponent<engine::UILabel>()->text : "(no hint)";
    }
    // Taps the normal button and waits for the answer and the reward window.
    void OpenOneBox() {
        // The waiting window shows while the request is out; on loopback the answer may already
        // be back by the time the tap's frame ends, so its showing is heard on the bus.
        testing_support::BusRecorder shows({Message::MessageName::OnWindowShow});
        TapPart(WindowID::MysteriousBoxView, MysteriousView::NORMAL_BUTTON);
        bool waited = false;
        // Other windows may show in the same frames, so the recorded messages are searched for the
        // waiting window instead of expecting it first.
        for (const auto& body : shows.Of(Message::MessageName::OnWindowShow)) {
            waited = waited || body.Get<WindowID>(0) == WindowID::WaitingView;
        }
        EXPECT_TRUE(waited);
        // Runs the game until the request has been answered; the 0.4 seconds after it give the
        // reward window time to open.
        ASSERT_TRUE(PumpIdle());
        world.StepSeconds(0.4, kFrame);
    }
};

TEST_F(MysteriousBoxTest, TheResetLabelShowsTheLocalTimeOfUtcMidnight) {
    struct Case {
        std::int32_t offsetSeconds;
        std::int32_t standardOffsetSeconds;
        const char* label;
    };
    // Sydney in January keeps summer time (UTC+11); the reset follows the standard offset.
    const Case cases[] = {{8 * 3600, 8 * 3600, "Reset at 08:00"},
                          {-5 * 3600, -5 * 3600, "Reset at 19:00"},
                          {0, 0, "Reset at 00:00"},
                          {11 * 3600, 10 * 3600, "Reset at 10:00"}};
    OpenWith(0);
    for (const auto& c : cases) {
        // The window is closed and opened again for each case, so that the label is written anew
        // with the offsets set in between.
        GameUIUtils::CloseWindow(WindowID::MysteriousBoxView);
        world.StepSeconds(0.5, kFrame);
        world.clock().SetOffsetSeconds(c.offsetSeconds);
        world.clock().SetStandardOffsetSeconds(c.standardOffsetSeconds);
        Open(WindowID::MysteriousBoxView);
        EXPECT_EQ(Text(WindowID::MysteriousBoxView, MysteriousView::RESET_LABEL), c.label) << c.offsetSeconds;
    }
}

TEST_F(MysteriousBoxTest, TheListShowsEachTableRowAndTheFirstOpeningNeedsAVideo) {
    OpenWith(0);
    // Items are named by reward id and carry their own row (in the shipped table 1 is cash, 4 a gift card).
    auto* first = Item("1");
    // Reward ids start at 1 and the rows vector at 0, so item "4" is compared with rows[3] further
    // down.
    auto* card = Item("4");
    ASSERT_TRUE(first && card);
    const auto& rows = CSVManager::Instance().MysteriousBoxModels();
    ASSERT_GE(rows.size(), 4u);
    // The picture and the label format depend on the kind of reward. If the shipped table is
    // reordered, the test stops here and not at a puzzling text.
    ASSERT_EQ(rows[0].RewardType, RewardType::Cash);
    ASSERT_EQ(rows[3].RewardType, RewardType::AmazonCard);
    // Cash is written with an x before the number, a gift card with a dollar sign. The default
    // format drops a needless fraction, so 5.0 prints as 5.
    EXPECT_EQ(first->FindInChildren("Num")->GetComponent<engine::UILabel>()->text, fmt::format("x{}", rows[0].RewardNum));
    EXPECT_EQ(first->FindInChildren("Icon")->GetComponent<engine::UISprite>()->spriteName, "Cash");
    EXPECT_EQ(card->FindInChildren("Num")->GetComponent<engine::UILabel>()->text, fmt::format("${}", rows[3].RewardNum));
    EXPECT_EQ(card->FindInChildren("Icon")->GetComponent<engine::UISprite>()->spriteName, "Amazon");
    EXPECT_EQ(Text(WindowID::MysteriousBoxView, MysteriousView::REMAINING_LABEL), "Remaining Times : 3");
    EXPECT_TRUE(Active(WindowID::MysteriousBoxView, MysteriousView::VIDEO_BUTTON));
    EXPECT_FALSE(Active(WindowID::MysteriousBoxView, MysteriousView::NORMAL_BUTTON));
}

TEST_F(MysteriousBoxTest, AWatchedVideoOpensTheBoxAndTheNextCountDecidesTheButtonAgain) {
    // Off the phone platforms a video counts as watched at once.
    engine::Application::SetPlatform(engine::RuntimePlatform::Editor);
    // The platform is set before the boot, so the whole game runs with it.
    OpenWith(0);
    ASSERT_TRUE(Active(WindowID::MysteriousBoxView, MysteriousView::VIDEO_BUTTON));
    TapPart(WindowID::MysteriousBoxView, MysteriousView::VIDEO_BUTTON);
    ASSERT_TRUE(PumpIdle());
    world.StepSeconds(0.4, kFrame);
    EXPECT_TRUE(Shown(WindowID::MysteriousRewardView));
    // One opening is used by the video and the answer together; the video adds no second count.
    EXPECT_EQ(Used(), 1);
    EXPECT_EQ(world.log().Count("OnEvent mysterious_box_video action=show"), 1u);
    EXPECT_FALSE(Active(WindowID::MysteriousBoxView, MysteriousView::VIDEO_BUTTON)) << "two left: no video";
    EXPECT_TRUE(Active(WindowID::MysteriousBoxView, MysteriousView::NORMAL_BUTTON));
}

TEST_F(MysteriousBoxTest, AServerCashRewardOf2Point9ShowsX2Point9AndAddsTwo) {
    // One opening already used leaves two, which need no video, so the normal button can be tapped
    // directly.
    OpenWith(1);
    ASSERT_TRUE(Active(WindowID::MysteriousBoxView, MysteriousView::NORMAL_BUTTON));
    const std::int32_t claimsBefore = LocalPrefsManager::Instance().ReceiveInterAdsCount();
    OpenOneBox();
    ASSERT_TRUE(Shown(WindowID::MysteriousRewardView));
    EXPECT_FALSE(Shown(WindowID::WaitingView));
    EXPECT_EQ(Text(WindowID::MysteriousRewardView, MysteriousRewardView::REWARD_LABEL), "x2.9");
    EXPECT_FALSE(Active(WindowID::MysteriousRewardView, MysteriousRewardView::GIFT_CARD_HINT));
    EXPECT_EQ(Used(), 2) << "counted when the answer arrived";
    EXPECT_EQ(Text(WindowID::MysteriousBoxView, MysteriousView::REMAINING_LABEL), "Remaining Times : 1");
    // Kept from before the claim, because the second tap below needs the button's position while
    // the window is fading out.
    engine::GameObject* claim = FindInWindow(WindowID::MysteriousRewardView, MysteriousRewardView::CLAIM_BUTTON);
    TapPart(WindowID::MysteriousRewardView, MysteriousRewardView::CLAIM_BUTTON);
    // The label shows the server's 2.9, but the balance grows by the whole part, 2. The absolute
    // value works because the player starts without cash.
    EXPECT_DOUBLE_EQ(Cash(), 2);
    // A claim here also raises the stored ReceiveInterAdsCount by one.
    EXPECT_EQ(LocalPrefsManager::Instance().ReceiveInterAdsCount(), claimsBefore + 1);
    // A second tap while the window fades pays nothing more.
    testing_support::TapAt(testing_support::TapPoint(*claim));
    world.StepSeconds(0.5, kFrame);
    EXPECT_DOUBLE_EQ(Cash(), 2);
    EXPECT_FALSE(Shown(WindowID::MysteriousRewardView));
}

TEST_F(MysteriousBoxTest, TheLastOpeningReportsCompleteAllOnceAndTheButtonsGreyOut) {
    // Two openings remain, so the first round leaves one and the second leaves none. The
    // completion event must be absent after the first and logged once after the second.
    OpenWith(1);
    for (int i = 0; i < 2; ++i) {
        OpenOneBox();
        ASSERT_TRUE(Shown(WindowID::MysteriousRewardView)) << i;
        TapPart(WindowID::MysteriousRewardView, MysteriousRewardView::CLAIM_BUTTON);
        world.StepSeconds(0.5, kFrame);
        EXPECT_EQ(world.log().Count("OnEvent mysterious_box_complete_all action=complete"), i == 1 ? 1u : 0u) << i;
    }
    EXPECT_EQ(Used(), 3);
    EXPECT_EQ(Text(WindowID::MysteriousBoxView, MysteriousView::REMAINING_LABEL), "Remaining Times : 0");
    EXPECT_TRUE(Grey(MysteriousView::NORMAL_BUTTON));
    engine::GameObject* words = FindInWindow(WindowID::MysteriousBoxView, MysteriousView::NORMAL_BUTTON)->FindInChildren(MysteriousView::BUTTON_LABEL);
    ASSERT_NE(words, nullptr);
    EXPECT_EQ(words->GetComponent<engine::UILabel>()->text, "Not yet") << "the grey is not the only sign";
    // Taken after the openings above, so the comparison covers just the tap on the grey button.
    const auto before = Served();
    TapPart(WindowID::MysteriousBoxView, MysteriousView::NORMAL_BUTTON);
    ASSERT_TRUE(PumpIdle());
    EXPECT_EQ(Served(), before) << "no openings left: nothing is sent";
    // Checked again after the refused tap, which must not report completion a second time.
    EXPECT_EQ(world.log().Count("mysterious_box_complete_all"), 1u);
}

TEST_F(MysteriousBoxTest, ANetworkFailureCostsNothing) {
    OpenWith(1);
    // The last argument limits the fault to one request, so the second try below reaches the
    // normal answer.
    server->AddFault(kSpecialRoute, "status", 503, {}, 1);
    TapPart(WindowID::MysteriousBoxView, MysteriousView::NORMAL_BUTTON);
    ASSERT_TRUE(PumpIdle());
    // Two frames for the game to close the waiting window and put up the hint after the failed
    // answer.
    world.Step(2, kFrame);
    EXPECT_FALSE(Shown(WindowID::WaitingView));
    EXPECT_FALSE(Shown(WindowID::MysteriousRewardView));
    EXPECT_EQ(Hint(), HintStr::NetworkError);
    // The count changes with a successful answer and not with the tap, so a failed request leaves
    // both the stored count and the label alone.
    EXPECT_EQ(Used(), 1);
    EXPECT_EQ(Text(WindowID::MysteriousBoxView, MysteriousView::REMAINING_LABEL), "Remaining Times : 2");
    // The next try goes through.
    world.StepSeconds(2, kFrame);
    OpenOneBox();
    EXPECT_TRUE(Shown(WindowID::MysteriousRewardView));
    EXPECT_EQ(Used(), 2);
}

TEST_F(MysteriousBoxTest, TwoTapsBeforeTheAnswerSendOneRequest) {
    OpenWith(1);
    // The delay keeps the first request unanswered while the second tap arrives. With a quick
    // answer the two taps could be two proper openings.
    server->SetDelayMs(300);
    const auto before = Served();
    // Fetched before the first tap, since the second one is aimed at a screen point and not at a
    // named part.
    auto* button = FindInWindow(WindowID::MysteriousBoxView, MysteriousView::NORMAL_BUTTON);
    TapPart(WindowID::MysteriousBoxView, MysteriousView::NORMAL_BUTTON);
    // The second tap lands where the button is, whatever covers it now.
    testing_support::TapAt(testing_support::TapPoint(*button));
    world.Step(1, kFrame);
    ASSERT_TRUE(PumpIdle());
    EXPECT_EQ(Served(), before + 1);
    EXPECT_EQ(Used(), 2);
}

TEST_F(MysteriousBoxTest, TheHandlerItselfSendsOneRequestAtATime) {
    OpenWith(1);
    // With the window closed, the requests counted below come from the two handlers alone.
    GameUIUtils::CloseWindow(WindowID::MysteriousBoxView);
    world.StepSeconds(0.5, kFrame);
    server->SetDelayMs(300);
    const auto before = Served();
    // Two handlers, as two windows opened one after the other would make: the guard is the rule's.
    auto first = std::make_shared<MysteriousHandler>();
    auto second = std::make_shared<MysteriousHandler>();
    // The return value tells whether the request was accepted. The callbacks are empty because the
    // test looks at the guard and the counting, not at the windows.
    EXPECT_TRUE(first->RequestReward([] {}, [](std::shared_ptr<MysteriousBoxRewardModel>) {}, [] {}));
    // Refused although it is another object, so the mark for a running request must be shared
    // between handlers and not kept in one of them.
    EXPECT_FALSE(second->RequestReward([] {}, [](std::shared_ptr<MysteriousBoxRewardModel>) {}, [] {}));
    ASSERT_TRUE(PumpIdle());
    EXPECT_EQ(Served(), before + 1);
    // The opening is counted with no window open and with empty callbacks, so the counting cannot
    // depend on the box window.
    EXPECT_EQ(Used(), 2);
}

TEST_F(MysteriousBoxTest, AnAnswerAfterTheWindowClosedIsCountedAndItsRewardStillShown) {
    OpenWith(1);
    server->SetDelayMs(300);
    TapPart(WindowID::MysteriousBoxView, MysteriousView::NORMAL_BUTTON);
    // Closed right after the tap, while the delayed answer is still on its way.
    GameUIUtils::CloseWindow(WindowID::MysteriousBoxView);
    world.StepSeconds(0.5, kFrame);
    ASSERT_FALSE(Shown(WindowID::MysteriousBoxView));
    ASSERT_TRUE(PumpIdle());
    world.StepSeconds(0.4, kFrame);
    EXPECT_EQ(Used(), 2);
    ASSERT_TRUE(Shown(WindowID::MysteriousRewardView)) << "the reward the server gave is not lost";
    TapPart(WindowID::MysteriousRewardView, MysteriousRewardView::CLAIM_BUTTON);
    // A reward shown without the box behind it is claimed and paid like any other.
    EXPECT_DOUBLE_EQ(Cash(), 2);
}

TEST_F(MysteriousBoxTest, AVideoWatchedAfterTheWindowClosedStillOpensTheBox) {
    // Installed before OpenWith boots the game, so the ad manager works with the simulated network
    // from the start.
    engine::AdNetwork::Install(std::make_unique<engine::SimulatedAdNetwork>(testing_support::TestAdNetworkSettings()));
    OpenWith(0);
    // The login is what sets off the ad SDK's start here. The wait that follows covers its start,
    // the loading of one video and a small margin.
    MaxAdManager::Instance().LoginSuccessRetryInitSdk("login-key");
    world.StepSeconds(testing_support::AdTimings::kInitSeconds + testing_support::AdTimings::kLoadSeconds + 0.2, kFrame);
    ASSERT_TRUE(MaxAdManager::Instance().maxVideoAd->IsReady());
    ASSERT_TRUE(Active(WindowID::MysteriousBoxView, MysteriousView::VIDEO_BUTTON));
    TapPart(WindowID::MysteriousBoxView, MysteriousView::VIDEO_BUTTON);
    // The window goes away while the video is still playing, so neither the end of the video nor
    // the request may rely on it.
    GameUIUtils::CloseWindow(WindowID::MysteriousBoxView);
    // First the video plays to its end, then PumpIdle waits for the request that follows it, then
    // the reward window gets its time to open.
    world.StepSeconds(testing_support::AdTimings::kVideoSeconds + 0.5, kFrame);
    ASSERT_FALSE(Shown(WindowID::MysteriousBoxView));
    ASSERT_TRUE(PumpIdle());
    world.StepSeconds(0.4, kFrame);
    EXPECT_EQ(Used(), 1) << "the video paid for the opening";
    EXPECT_TRUE(Shown(WindowID::MysteriousRewardView));
}

TEST_F(MysteriousBoxTest, WithoutAnEmailTheBoxOpensTheEmailWindowAndSendsNothing) {
    OpenWith(1, "");
    const auto before = Served();
    TapPart(WindowID::MysteriousBoxView, MysteriousView::NORMAL_BUTTON);
    // The e-mail window takes the place of the waiting window. Nothing reaches the server, and the
    // opening is not used up.
    world.StepSeconds(0.4, kFrame);
    EXPECT_TRUE(Shown(WindowID::EmailView));
    EXPECT_FALSE(Shown(WindowID::WaitingView));
    ASSERT_TRUE(PumpIdle());
    EXPECT_EQ(Served(), before);
    EXPECT_EQ(Used(), 1);
}

TEST_F(MysteriousBoxTest, TheRewardWindowGrantsEachKindItsOwnWay) {
    // No box window and no request here: the reward window is opened directly with a model made by
    // the test, which allows kinds this server never sends.
    ASSERT_TRUE(BootToMainView());
    // Used just in the failure message, to explain a wrong coin amount.
    const double profit = InstanceManager::Instance().ProfitManager()->TotalProfit().number;
    struct Case {
        RewardType type;
        double num;
        const char* icon;
        const char* label;  // null: the coins of the moment
        bool giftCardHint;
        double cashAdded;
    };
    // Cash adds its whole part to the balance. The 600 are seconds of profit paid in coins. A gift
    // card changes neither balance and shows a hint instead.
    const Case cases[] = {
        {RewardType::Cash, 2.9, "Cash", "x2.9", false, 2},
        {RewardType::TimeInstantMoney, 600, "Coins", nullptr, false, 0},
        {RewardType::AmazonCard, 5, "Amazon", "$5", true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        auto reward = std::make_shared<MysteriousBoxRewardModel>();
        reward->RewardId = 1;
        reward->RewardType = c.type;
        reward->RewardNum = c.num;
        // Both balances are read anew in every round, because the rounds before have already paid
        // into them.
        const double cashBefore = Cash();
        const BigNumber coinsBefore = InstanceManager::Instance().MoneyDataManager()->CurrentMoney();
        Open(WindowID::MysteriousRewardView, reward);
        EXPECT_EQ(FindInWindow(WindowID::MysteriousRewardView, MysteriousRewardView::REWARD_ICON)->GetComponent<engine::UISprite>()->spriteName, c.icon);
        EXPECT_EQ(Active(WindowID::MysteriousRewardView, MysteriousRewardView::GIFT_CARD_HINT), c.giftCardHint);
        if (c.label) {
            EXPECT_EQ(Text(WindowID::MysteriousRewardView, MysteriousRewardView::REWARD_LABEL), c.label);
        }
        TapPart(WindowID::MysteriousRewardView, MysteriousRewardView::CLAIM_BUTTON);
        world.StepSeconds(0.5, kFrame);
        EXPECT_DOUBLE_EQ(Cash() - cashBefore, c.cashAdded);
        BigNumber expected = coinsBefore;
        // Profit per second times the seconds of the reward: at 5 coins a second, 600 gives 3000.
        // For the other kinds the expected amount stays as it was, which proves that they add no
        // coins.
        if (c.type == RewardType::TimeInstantMoney) {
            BigNumber earned = InstanceManager::Instance().ProfitManager()->TotalProfit();
            earned.Times(c.num);
            expected.Add(earned);
        }
        EXPECT_TRUE(InstanceManager::Instance().MoneyDataManager()->CurrentMoney().Equals(expected))
            << "profit per second " << profit;
    }
}

TEST_F(MysteriousBoxTest, TheReelMovesAndStopsOnTheChosenReward) {
    OpenWith(1);
    auto* reel = FindInWindow(WindowID::MysteriousBoxView, "Reel")->GetComponent<MySteriousRewardAnim>();
    ASSERT_NE(reel, nullptr);
    auto* item = Item("2");
    // The position is taken before any further frames, as the reference for the direction of the
    // scroll.
    const float x0 = item->transform().localPosition.x;
    world.StepSeconds(2, kFrame);
    EXPECT_LT(item->transform().localPosition.x, x0) << "the list moves left";

    bool finished = false;
    // Set before the stop is ordered, so the callback cannot be missed.
    reel->onFinish = [&finished] { finished = true; };
    reel->StopOnItem(5);
    // The step limit turns a reel that never stops into a failure with a message instead of an
    // endless test.
    ASSERT_TRUE(testing_support::StepUntil(world, [&] { return finished; }, 64 * 60, kFrame, "the reel stopping"));
    auto* chosen = Item("5");
    // The item comes to rest near the centre and not exactly on it, hence the tolerance of 20.
    EXPECT_NEAR(chosen->transform().localPosition.x, reel->centerPoint.x, 20.0f);
    EXPECT_FLOAT_EQ(reel->speed, 0);
    EXPECT_EQ(FindInWindow(WindowID::MysteriousBoxView, "Box")->GetComponent<engine::UISprite>()->spriteName, "OpenBox");
    EXPECT_TRUE(Active(WindowID::MysteriousBoxView, "CenterItem"));
    EXPECT_EQ(FindInWindow(WindowID::MysteriousBoxView, "CenterItem")->GetComponent<engine::UISprite>()->spriteName, "Coins")
        << "reward 5 is profit seconds";
    // Compared after another second of frames, to show that a finished reel does not start
    // scrolling again.
    const float stoppedAt = chosen->transform().localPosition.x;
    world.StepSeconds(1, kFrame);
    EXPECT_FLOAT_EQ(chosen->transform().localPosition.x, stoppedAt) << "the reel stays stopped";
}

// Reduced motion: the reel stands, then lands on the reward at once, the same reward and picture.
TEST_F(MysteriousBoxTest, WithReducedMotionTheReelStandsAndJumpsOntoTheReward) {
    // Switched on before the window opens, so the reel never gets to scroll with the normal
    // setting.
    AccessSettings::SetReducedMotion(true);
    OpenWith(1);
    auto* reel = FindInWindow(WindowID::MysteriousBoxView, "Reel")->GetComponent<MySteriousRewardAnim>();
    ASSERT_NE(reel, nullptr);
    auto* item = Item("2");
    const float x0 = item->transform().localPosition.x;
    world.StepSeconds(2, kFrame);
    EXPECT_FLOAT_EQ(item->transform().localPosition.x, x0) << "no endless scroll";

    bool finished = false;
    reel->onFinish = [&finished] { finished = true; };
    // Engine time and not real time, so the limit of half a second below does not depend on the
    // speed of the machine.
    const double start = engine::Time::time();
    reel->StopOnItem(5);
    ASSERT_TRUE(testing_support::StepUntil(world, [&] { return finished; }, 64 * 60, kFrame, "the reel stopping"));
    EXPECT_LT(engine::Time::time() - start, 0.5);
    // The same end state as with full motion: reward 5 at the centre and its picture in the
    // middle. Just the way there is shorter.
    EXPECT_NEAR(Item("5")->transform().localPosition.x, reel->centerPoint.x, 20.0f);
    EXPECT_EQ(FindInWindow(WindowID::MysteriousBoxView, "CenterItem")->GetComponent<engine::UISprite>()->spriteName, "Coins");
    // The items keep their order and spacing around the one at the centre.
    const float cell = Item("5")->transform().localPosition.x - Item("4")->transform().localPosition.x;
    // A positive distance means that item 5 is still to the right of item 4, so the jump moved the
    // row without reversing it or piling the items up.
    EXPECT_GT(cell, 0);
}

}  // namespace
