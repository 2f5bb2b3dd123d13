// The fly-to-counter effect: ten icons burst out and fly one after another to the counter, in a
// time that follows the distance up to half a second; the coin counter pulses from the first
// arrival until the tenth ends the effect; a request while it plays is dropped.
#include "RewardTestSupport.h"

#include "BusRecorder.h"
#include "engine/core/Time.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/tween/TweenPosition.h"
#include "engine/ui/tween/TweenScale.h"
#include "game/ui/currency/CurrencyAnimHelper.h"
#include "game/ui/currency/CurrencyAnimView.h"
#include "game/ui/currency/TweenHelper.h"
#include "game/ui/currency/UICurrencyCollect.h"

namespace {

using namespace reward_test;
using engine::GameObject;
using engine::Vector3;
using Type = CurrencuAniModel::AnimationType;

class CurrencyFlyTest : public RewardTest {
protected:
    static CurrencyAnimView* FlyWindow() {
        return dynamic_cast<CurrencyAnimView*>(UICenterMasterManager::Instance().GetGameWindow(WindowID::CurrencyAnimView));
    }
    static GameObject* MainViewObject(const char* name) {
        return UICenterMasterManager::Instance().GetGameWindow(WindowID::MainView)->gameObject().FindInChildren(name);
    }
};

TEST_F(CurrencyFlyTest, FlightTimeFollowsTheDistanceUpToHalfASecond) {
    struct Case {
        Vector3 to;
        float flight;
    };
    for (const Case& c : {Case{{0, 30, 0}, 0.3f}, Case{{0, 600, 0}, 0.5f}}) {
        SCOPED_TRACE(c.to.y);
        GameObject& holder = GameObject::Create("Collect");
        auto& collect = holder.AddComponent<UICurrencyCollect>();
        double firstArrival = -1, finished = -1;
        collect.SetFinishCallback([&finished] { finished = engine::Time::time(); });
        const double start = engine::Time::time();
        collect.TopCurrencyCollect(Type::Money, {0, 0, 0}, c.to, nullptr);
        EXPECT_FLOAT_EQ(collect.timeToCollect, c.flight);
        ASSERT_EQ(collect.Icons().size(), 10u);
        while (finished < 0 && engine::Time::time() - start < 3) {
            world.Step(1, kFrame);
            if (firstArrival < 0 && collect.flyToDestinationCount > 0) firstArrival = engine::Time::time();
        }
        // Ten bursts 0.02 s apart (each wait rounded up to whole frames), then the first flight.
        const double stagger = 3 * kFrame;
        EXPECT_NEAR(firstArrival - start, 10 * stagger + c.flight, 2 * kFrame);
        // The tenth flies about 0.2 s after the first, and its arrival ends the effect.
        EXPECT_NEAR(finished - firstArrival, 9 * stagger, 2 * kFrame);
        EXPECT_FALSE(collect.isPlaying);
        EXPECT_TRUE(collect.Icons().empty()) << "every icon went back to the pool";
        GameObject::Destroy(holder);
        world.Step(1, kFrame);
    }
}

TEST_F(CurrencyFlyTest, CoinsFlyToTheCoinCounterWhichPulsesUntilTheTenthArrives) {
    testing_support::BusRecorder bus{Message::MessageName::OnMoneyIconScaleChanged};
    GameObject* counter = MainViewObject("MoneyIcon");
    ASSERT_NE(counter, nullptr);
    CurrencyAnimHelper::ShowMoneyAnim();
    CurrencyAnimView* view = FlyWindow();
    ASSERT_NE(view, nullptr);
    const Vector3 target = view->_ItemMainPos[1]->transform().position();
    EXPECT_NEAR(target.x, counter->transform().position().x, 1e-3);
    EXPECT_NEAR(target.y, counter->transform().position().y, 1e-3);

    float largestIconScale = 1;
    while (GameUIUtils::HasShowWindow(WindowID::CurrencyAnimView) && engine::Time::time() < 10) {
        world.Step(1, kFrame);
        largestIconScale = std::max(largestIconScale, counter->transform().localScale.x);
    }
    ASSERT_FALSE(GameUIUtils::HasShowWindow(WindowID::CurrencyAnimView));
    // The first icon lands after about 0.7 s, the tenth about 0.2 s later: the pulse is cut short.
    const std::size_t pulses = bus.Count(Message::MessageName::OnMoneyIconScaleChanged);
    EXPECT_GE(pulses, 1u);
    EXPECT_LT(pulses, 10u);
    EXPECT_GT(largestIconScale, 1.1f) << "the counter's icon swells on each pulse";
    world.StepSeconds(1, kFrame);
    EXPECT_EQ(bus.Count(Message::MessageName::OnMoneyIconScaleChanged), pulses);
    EXPECT_FLOAT_EQ(counter->transform().localScale.x, 1);
}

TEST_F(CurrencyFlyTest, TheCoinIconPulsesOnTopAndSettlesATenthOfASecondAfterEachArrival) {
    GameObject* icon = MainViewObject("MoneyIcon");
    ASSERT_NE(icon, nullptr);
    auto* sprite = icon->GetComponent<engine::UISprite>();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->depth, 5) << "the icon rests at the depth the pulse returns it to";
    const int backgroundDepth = MainViewObject("MoneyBg")->GetComponent<engine::UISprite>()->depth;
    EXPECT_LT(backgroundDepth, 5) << "and still above the counter's plate";

    constexpr double kStep = 1.0 / 1000.0;
    // Samples the scale for `seconds`, returning the smallest and largest seen.
    auto watch = [&](double seconds) {
        std::pair<float, float> range{10.f, 0.f};
        const double end = engine::Time::time() + seconds;
        while (engine::Time::time() < end - 1e-9) {
            world.Step(1, kStep);
            range.first = std::min(range.first, icon->transform().localScale.x);
            range.second = std::max(range.second, icon->transform().localScale.x);
        }
        return range;
    };
    Message::MessageManager::Instance().SendMessage(Message::MessageName::OnMoneyIconScaleChanged);
    EXPECT_EQ(sprite->depth, 1000);
    EXPECT_FLOAT_EQ(icon->transform().localScale.x, 1.45f);
    // 1.45 down to 1 in 0.02 s, back up to 1.45 in the next 0.02 s.
    const auto down = watch(0.022);
    EXPECT_LT(down.first, 1.02f);
    const auto up = watch(0.021);
    EXPECT_GT(up.second, 1.43f);
    watch(0.05);
    EXPECT_EQ(sprite->depth, 1000) << "still pulsing at 0.093 s";

    // Another arrival restarts it: the settling counts from the new one.
    Message::MessageManager::Instance().SendMessage(Message::MessageName::OnMoneyIconScaleChanged);
    watch(0.09);
    EXPECT_EQ(sprite->depth, 1000);
    watch(0.02);
    EXPECT_FLOAT_EQ(icon->transform().localScale.x, 1);
    EXPECT_EQ(sprite->depth, 5);
    auto* pulse = icon->GetComponent<engine::TweenScale>();
    ASSERT_NE(pulse, nullptr);
    EXPECT_FALSE(pulse->enabled);
    watch(0.1);
    EXPECT_FLOAT_EQ(icon->transform().localScale.x, 1) << "switched off, it stays settled";
}

TEST_F(CurrencyFlyTest, ASecondRequestWhileTheEffectPlaysIsDropped) {
    CurrencyAnimHelper::ShowCashAnim();
    CurrencyAnimView* first = FlyWindow();
    ASSERT_NE(first, nullptr);
    // Cash flies to the main view's cash counter.
    GameObject* counter = MainViewObject("CashIcon");
    ASSERT_NE(counter, nullptr);
    EXPECT_NEAR(first->_ItemMainPos[0]->transform().position().x, counter->transform().position().x, 1e-3);
    EXPECT_NEAR(first->_ItemMainPos[0]->transform().position().y, counter->transform().position().y, 1e-3);
    world.StepSeconds(0.1, kFrame);
    CurrencyAnimHelper::ShowCashAnim();
    CurrencyAnimHelper::ShowMoneyAnim();
    EXPECT_EQ(FlyWindow(), first);
    EXPECT_EQ(first->_UICurrencyCollect->Icons().size(), 10u);
    EXPECT_EQ(first->_UICurrencyCollect->animationType, Type::Cash);

    world.StepSeconds(1.5, kFrame);
    EXPECT_FALSE(GameUIUtils::HasShowWindow(WindowID::CurrencyAnimView));
    // Once it has ended, the next collection plays again.
    CurrencyAnimHelper::ShowMoneyAnim();
    ASSERT_NE(FlyWindow(), nullptr);
    EXPECT_EQ(FlyWindow()->_UICurrencyCollect->Icons().size(), 10u);
}

TEST_F(CurrencyFlyTest, TweenHelperShowsOrHidesTheObjectAtTheEndAndAccumulatesFinishActions) {
    GameObject& object = GameObject::Create("Tweened");
    auto& tween = object.AddComponent<engine::TweenPosition>();
    int finished = 0;
    TweenHelper::DoPosAnimation({0, 0, 0}, {100, 0, 0}, 0.25f, tween, false, [&finished] { ++finished; });
    EXPECT_TRUE(object.activeSelf());
    world.StepSeconds(0.3, kFrame);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(object.activeSelf()) << "closed at the end";
    EXPECT_FLOAT_EQ(object.transform().localPosition.x, 100);

    // A second run on the same tween runs both finish actions.
    TweenHelper::DoPosAnimation(tween, 0.25f, [&finished] { finished += 10; });
    EXPECT_TRUE(object.activeSelf());
    world.StepSeconds(0.3, kFrame);
    EXPECT_EQ(finished, 12);
}

}  // namespace
