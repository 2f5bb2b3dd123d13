// The first-run guide in the booted headless game, played through its mask the way a player
// does: two quick buys through the hole over the quick-buy button, then the merge of the two
// dishes through the hole over plates 6 and 7; resumption after restarts; old installs.
#include "Input.h"
#include "TestWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/tween/TweenPosition.h"
#include "engine/ui/widgets/WidgetBounds.h"
#include "game/board/FoodDataManager.h"
#include "game/board/PlateManager.h"
#include "game/features/board/Plate.h"
#include "game/features/board/PlatesViewManager.h"
#include "game/features/board/StaticFood.h"
#include "game/features/guide/GuideView.h"
#include "game/persistence/LocalPrefsManager.h"
#include "game/progress/GuideManager.h"
#include "game/registry/InstanceManager.h"
#include "game/ui/facade/GameUIUtils.h"
#include "game/ui/mainview/MainView.h"
#include "game/ui/manager/UICenterMasterManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using engine::GameObject;
using engine::UIEventSystem;
using engine::Vector3;

namespace {

// Plays the guide with real touches and key presses, and checks what lies under a point by
// raycast, so a mask that looks right but blocks or leaks input fails. The fixture boots to the
// main view and keeps pointers to it and to the board, which a restart must fetch again. The
// expected step follows from the board and the saved record, so tests move on by buying and
// merging and then read the step shown. The last group needs no window: it sets an install
// version, a guide record or a taken plate and asks the guide and plate managers directly.
constexpr double kFrame = 1.0 / 64.0;

// An empty plate reads as level 0, so a level above 0 also means that a dish is there.
int LevelOn(int pos) {
    const OwnedFoodModel* piece = InstanceManager::Instance().FoodDataManager()->GetFoodInPlateInfo(pos);
    return piece ? piece->FoodLevel : 0;
}

// An object counts as under itself, and a null object is under nothing. Raycasts may hit a child
// of a button, so comparing the hit with the button alone would be too strict.
bool IsUnder(const GameObject* object, const GameObject& ancestor) {
    for (; object; object = object->parent()) {
        if (object == &ancestor) return true;
    }
    return false;
}

class GuideTest : public ::testing::Test {
protected:
    void SetUp() override { UIEventSystem::Install(); }

    // Boots on the current data folder, waits for the main view and its one-frame checks.
    void OpenMainView() {
        world.Boot();
        world.StepSeconds(3.2, kFrame);
        // The step can appear a frame after the main view does, so reading it straight after the
        // wait could be too early.
        world.Step(2, kFrame);
        ASSERT_TRUE(GameUIUtils::HasShowWindow(WindowID::MainView));
        view = GameObject::Find("MainView")->GetComponent<MainView>();
        plates = GameObject::Find("Board")->GetComponent<PlatesViewManager>();
        ASSERT_NE(view->_QuickBuySprite, nullptr);
    }
    // Keeps the saved data and starts the game again. The view and board pointers belong to the
    // ended run until OpenMainView sets them anew, so pointers or positions held by a test should
    // be fetched again too.
    void Restart() {
        world.Restart(false);
        OpenMainView();
    }

    // Looked up afresh on each call, because the window closes and reopens between steps and a
    // kept pointer would go stale.
    GuideView* Guide() {
        if (!GameUIUtils::HasShowWindow(WindowID::GuideView)) return nullptr;
        GameObject* object = GameObject::Find("GuideView");
        return object ? object->GetComponent<GuideView>() : nullptr;
    }
    // A closed guide and a guide without a step both read as None; tests that need to tell them
    // apart ask for the window itself.
    GuideStep ShownStep() {
        GuideView* guide = Guide();
        return guide ? guide->CurrentStep() : GuideStep::None;
    }
    Vector3 QuickBuyAt() { return view->_QuickBuySprite->transform().position(); }
    // The object of the dish's own sprite, which is what a raycast on an occupied plate returns,
    // so addresses can be compared directly.
    GameObject& Dish(int pos) { return plates->PlateAt(pos)->GetComponent<Plate>()->_StaticFood->_FoodSprite->gameObject(); }
    Vector3 PlateAt(int pos) { return plates->PlateAt(pos)->transform().position(); }

    void Tap(const Vector3& at) { testing_support::TapHeld(world, at, kFrame); }
    void TapQuickBuy() {
        // Tested before the tap, so a blocked hole is reported as such instead of as a purchase
        // that did not happen.
        ASSERT_TRUE(IsUnder(UIEventSystem::Raycast(QuickBuyAt()), *view->_QuickBuySprite)) << "the hole does not let the tap through";
        Tap(QuickBuyAt());
        world.Step(2, kFrame);  // the guide window closes and opens again
    }
    void Drag(const Vector3& from, const Vector3& to) { testing_support::Drag(world, from, to, kFrame); }
    // The object a touch at `at` reaches is one of the guide's mask panes.
    void ExpectBlocked(const Vector3& at, const char* what) {
        GameObject* hit = UIEventSystem::Raycast(at);
        // The next line uses the guide's object, so a closed guide has to stop the check here. A
        // touch that hits nothing also counts as a failure, since the mask should have caught it.
        ASSERT_NE(Guide(), nullptr);
        EXPECT_TRUE(hit && IsUnder(hit, Guide()->gameObject())) << what << " is reachable through the mask";
    }
    void ExpectHandTween(const char* hand, const Vector3& from, const Vector3& to, float duration,
                         engine::UITweener::Style style) {
        GameObject* object = Guide()->FindObject(hand);
        ASSERT_TRUE(object && object->activeSelf()) << hand;
        auto* tween = object->GetComponent<engine::TweenPosition>();
        ASSERT_NE(tween, nullptr);
        // The tween's ends are positions inside the window, while callers pass world positions.
        // Subtracting the origin is enough as long as the window is neither scaled nor turned.
        const Vector3 origin = Guide()->transform().position();  // the window's space
        EXPECT_NEAR(tween->from.x, from.x - origin.x, 0.5);
        EXPECT_NEAR(tween->from.y, from.y - origin.y, 0.5);
        EXPECT_NEAR(tween->to.x, to.x - origin.x, 0.5);
        EXPECT_NEAR(tween->to.y, to.y - origin.y, 0.5);
        EXPECT_FLOAT_EQ(tween->duration, duration);
        EXPECT_EQ(tween->style, style);
    }

    // The whole plate lies inside the hole, and a touch just inside each of its corners reaches
    // the board, not the mask.
    void ExpectPlateUncovered(int pos) {
        SCOPED_TRACE("plate " + std::to_string(pos));
        GameObject* mask = Guide()->FindObject(GuideView::GUIDE_MASK);
        ASSERT_NE(mask, nullptr);
        // Measured in the mask's space, the same one the hole's centre and half size are compared
        // in.
        const engine::WidgetBounds plate = engine::WidgetBounds::Relative(mask->transform(), *plates->PlateAt(pos));
        ASSERT_TRUE(plate.valid);
        const Vector3 c = Guide()->HoleCenter(), half = Guide()->HoleHalfSize();
        EXPECT_GE(plate.min.x, c.x - half.x);
        EXPECT_LE(plate.max.x, c.x + half.x);
        EXPECT_GE(plate.min.y, c.y - half.y);
        EXPECT_LE(plate.max.y, c.y + half.y);
        // Measured a second time in the plate's own space, where the corners can be moved inwards
        // before they are turned into world points.
        const engine::WidgetBounds own = engine::WidgetBounds::Relative(plates->PlateAt(pos)->transform(), *plates->PlateAt(pos));
        // The touches land 3 units inside each corner, since a point exactly on an edge could
        // count as either side.
        for (const Vector3& corner : {Vector3{own.min.x + 3, own.min.y + 3, 0}, Vector3{own.max.x - 3, own.min.y + 3, 0},
                                      Vector3{own.min.x + 3, own.max.y - 3, 0}, Vector3{own.max.x - 3, own.max.y - 3, 0}}) {
            const Vector3 at = engine::LocalToWorldPoint(plates->PlateAt(pos)->transform(), corner);
            GameObject* hit = UIEventSystem::Raycast(at);
            // A touch that reaches nothing passes too; what matters here is that no part of the
            // guide is hit.
            EXPECT_FALSE(hit && IsUnder(hit, Guide()->gameObject())) << "the mask covers " << at.x << ", " << at.y;
        }
    }

    testing_support::TestWorld world;
    MainView* view = nullptr;
    PlatesViewManager* plates = nullptr;
};

// Walks through the whole guide in one run. Each step checks the tip shown, the moving hand, and
// what can and cannot be touched before the action that leads to the next step.
TEST_F(GuideTest, FreshInstallBuysOntoPlatesSixAndSevenThroughTheMaskThenMergesThemAndEnds) {
    OpenMainView();
    ASSERT_EQ(ShownStep(), GuideStep::QuickBuyFirst);
    EXPECT_TRUE(Guide()->FindObject(GuideView::QUICK_BUY_TIPS_1)->activeSelf());
    EXPECT_FALSE(Guide()->FindObject(GuideView::QUICK_BUY_TIPS_2)->activeSelf());
    ExpectHandTween(GuideView::QUICK_BUY_HAND, QuickBuyAt() + Vector3{200, 110, 0}, QuickBuyAt() + Vector3{210, 140, 0}, 0.5f,
                    engine::UITweener::Style::PingPong);
    // The hole is the button's size plus the margins, centred on it.
    const Vector3 size = engine::WidgetBounds::Relative(view->_QuickBuySprite->transform(), *view->_QuickBuySprite).size();
    // Margins of 20 and 30 are added on each side: a button 200 wide and 100 high would give half
    // sizes of 120 and 80.
    EXPECT_NEAR(Guide()->HoleHalfSize().x, size.x / 2 + 20, 0.5);
    EXPECT_NEAR(Guide()->HoleHalfSize().y, size.y / 2 + 30, 0.5);
    ExpectBlocked(PlateAt(0), "an empty plate");
    ExpectBlocked(view->FindObject("SettingBtn")->transform().position(), "the settings button");
    // Five units past the upper edge, measured from the centre by the hole's half height, so the
    // check follows the button's real size.
    ExpectBlocked(QuickBuyAt() + Vector3{0, Guide()->HoleHalfSize().y + 5, 0}, "the board just above the hole");
    // The raycast above shows what lies on top; this real tap confirms that the button behind the
    // mask does not react.
    Tap(view->FindObject("SettingBtn")->transform().position());
    EXPECT_FALSE(GameUIUtils::HasShowWindow(WindowID::SettingView));

    TapQuickBuy();
    // Kept for the rest of the test: the second buy must give the same level, or the two dishes
    // could not merge, and the merged dish must be one level higher.
    const int level = LevelOn(GuideManager::BuyFisrtFoodPos);
    EXPECT_GT(level, 0);
    EXPECT_EQ(InstanceManager::Instance().FoodDataManager()->OwnedFoodDic().size(), 1u);
    ASSERT_EQ(ShownStep(), GuideStep::QuickBuySecond);
    EXPECT_TRUE(Guide()->FindObject(GuideView::QUICK_BUY_TIPS_2)->activeSelf());
    EXPECT_FALSE(Guide()->FindObject(GuideView::QUICK_BUY_TIPS_1)->activeSelf());

    TapQuickBuy();
    EXPECT_EQ(LevelOn(GuideManager::BuySeceodFoodPos), level);
    EXPECT_EQ(InstanceManager::Instance().FoodDataManager()->OwnedFoodDic().size(), 2u);
    ASSERT_EQ(ShownStep(), GuideStep::MergeFood);
    EXPECT_TRUE(Guide()->FindObject(GuideView::MERGE_TIPS)->activeSelf());
    const Vector3 six = PlateAt(6), seven = PlateAt(7);
    // The hand travels from plate 6 to plate 7, starting 20 units left of the one and ending 20
    // right of the other, 100 below both. Loop restarts the path each time, unlike the
    // back-and-forth hand over the button.
    ExpectHandTween(GuideView::MERGE_HAND, six + Vector3{-20, -100, 0}, seven + Vector3{20, -100, 0}, 1.8f,
                    engine::UITweener::Style::Loop);
    // Both dishes must be reachable themselves, not merely uncovered, because the drag starts on
    // one and ends on the other.
    EXPECT_EQ(UIEventSystem::Raycast(six), &Dish(6));
    EXPECT_EQ(UIEventSystem::Raycast(seven), &Dish(7));
    ExpectPlateUncovered(6);
    ExpectPlateUncovered(7);
    ExpectBlocked(PlateAt(8), "plate 8");
    ExpectBlocked(QuickBuyAt(), "the quick-buy button");

    Drag(six, seven);
    world.StepSeconds(2.0, kFrame);  // the merge clip
    EXPECT_EQ(LevelOn(6), 0);
    EXPECT_EQ(LevelOn(7), level + 1);
    EXPECT_FALSE(GameUIUtils::HasShowWindow(WindowID::GuideView));
    EXPECT_FALSE(LocalPrefsManager::Instance().ShouldShowGuide());
    EXPECT_EQ(GuideManager::Instance().GetCurrentGuideStep(), GuideStep::None);

    // Over for good: later purchases land anywhere, and a restart shows nothing.
    Restart();
    EXPECT_FALSE(GameUIUtils::HasShowWindow(WindowID::GuideView));
    EXPECT_EQ(InstanceManager::Instance().PlateManager()->GetAndRemovetPosition() >= 0, true);
}

// Restarts after the first buy and again after the second. The step is worked out from what was
// saved, so neither purchase is asked for twice.
TEST_F(GuideTest, RestartsResumeAtTheFirstStepNotDone) {
    OpenMainView();
    TapQuickBuy();
    ASSERT_GT(LevelOn(6), 0);

    Restart();
    ASSERT_EQ(ShownStep(), GuideStep::QuickBuySecond) << "the second buy comes next after a restart";
    TapQuickBuy();
    EXPECT_GT(LevelOn(7), 0);
    ASSERT_EQ(ShownStep(), GuideStep::MergeFood);

    Restart();
    ASSERT_EQ(ShownStep(), GuideStep::MergeFood) << "the board shows the merge step one frame after it starts";
    Drag(PlateAt(6), PlateAt(7));
    world.StepSeconds(2.0, kFrame);
    // Before the merge both plates hold the same level, so a strictly higher plate 7 means that
    // the drag merged them and left plate 6 lower.
    EXPECT_GT(LevelOn(7), LevelOn(6));
    EXPECT_FALSE(GameUIUtils::HasShowWindow(WindowID::GuideView));
    EXPECT_FALSE(LocalPrefsManager::Instance().ShouldShowGuide());
}

TEST_F(GuideTest, TheKeyboardAloneFollowsTheGuideAndTheMaskKeepsTheFocusInItsHole) {
    OpenMainView();
    auto press = [&](int key) { testing_support::PressKey(world, key, kFrame); };
    // The two purchases look alike to the keyboard: a single focus stop, Tab to reach it and Enter
    // to press it.
    for (int buy = 0; buy < 2; ++buy) {
        const auto stops = UIEventSystem::FocusStops();
        ASSERT_EQ(stops.size(), 1u) << "only the quick-buy button shows through the hole";
        EXPECT_TRUE(IsUnder(stops.front(), *view->_QuickBuySprite));
        press(UIEventSystem::KeyTab);
        press(UIEventSystem::KeyEnter);
        world.Step(2, kFrame);  // the guide window closes and opens again
    }
    ASSERT_EQ(ShownStep(), GuideStep::MergeFood);
    // Read before the merge, as plate 6 is empty afterwards.
    const int level = LevelOn(6);
    ASSERT_TRUE(testing_support::TabTo(world, &Dish(6), kFrame, "the dish on plate 6"));
    press(UIEventSystem::KeyEnter);
    ASSERT_TRUE(testing_support::TabTo(world, &Dish(7), kFrame, "the dish on plate 7"));
    // Enter takes the first dish and Space drops it on the second, so both keys are tried as
    // activation.
    press(UIEventSystem::KeySpace);
    world.StepSeconds(2.0, kFrame);  // the merge clip
    EXPECT_EQ(LevelOn(6), 0);
    EXPECT_EQ(LevelOn(7), level + 1);
    EXPECT_FALSE(GameUIUtils::HasShowWindow(WindowID::GuideView));
    EXPECT_FALSE(LocalPrefsManager::Instance().ShouldShowGuide());
}

TEST_F(GuideTest, APopUpOpenWhenAStepStartsStaysAboveTheMask) {
    // The clock warning opens while the game loads; the guide starts over the main view later.
    world.Boot();
    // Two frames are far too few for the main view to appear, so the warning is already open when
    // the guide's first step starts.
    world.Step(2, kFrame);
    GameUIUtils::ShowWindow(WindowID::WarningView);
    world.StepSeconds(3.2, kFrame);
    world.Step(2, kFrame);
    ASSERT_EQ(ShownStep(), GuideStep::QuickBuyFirst);
    ASSERT_TRUE(GameUIUtils::HasShowWindow(WindowID::WarningView));
    auto* warning = UICenterMasterManager::Instance().GetGameWindow(WindowID::WarningView);
    // A higher depth draws on top and takes the touch first. The raycast below confirms that for
    // the button a player needs.
    EXPECT_GT(warning->MinDepth(), Guide()->MinDepth());
    GameObject* confirm = warning->gameObject().FindInChildren("ConfirmBtn");
    ASSERT_NE(confirm, nullptr);
    GameObject* hit = UIEventSystem::Raycast(confirm->transform().position());
    EXPECT_TRUE(hit && IsUnder(hit, warning->gameObject())) << "the warning's button is under the mask";
    Tap(confirm->transform().position());
    // Thirty frames are just under half a second, time for the warning to close after the tap.
    world.Step(30, kFrame);
    EXPECT_FALSE(GameUIUtils::HasShowWindow(WindowID::WarningView));
    EXPECT_EQ(ShownStep(), GuideStep::QuickBuyFirst) << "the guide is still there behind it";
}

TEST(GuideManagerTest, TheMysteriousBoxStepIsRecordedOnceWhateverTheLaunches) {
    testing_support::TestWorld world;
    // Reads the saved record again on every call, so it reflects what the latest launch wrote.
    auto boxes = [] {
        const auto& record = LocalPrefsManager::Instance().GuideRecord();
        return std::count(record.begin(), record.end(), GuideStep::MysteriousBox);
    };
    LocalPrefsManager::Instance().SetDownloadVersion("1.0.0");
    for (int launch = 0; launch < 4; ++launch) {
        world.Restart(false);
        // Asking for the instance is enough: creating the manager after the restart is what adds
        // the step to the record.
        GuideManager::Instance();
        EXPECT_EQ(boxes(), 1) << "launch " << launch;
    }
    // A record that gained a copy at every launch of an earlier build is folded back to one.
    LocalPrefsManager::Instance().SetGuideRecord({GuideStep::MysteriousBox, GuideStep::QuickBuyFirst, GuideStep::MysteriousBox,
                                                  GuideStep::MysteriousBox});
    world.Restart(false);
    GuideManager::Instance();
    // The first copy keeps its place and the later ones go, so the order of the other steps is
    // unchanged.
    EXPECT_EQ(LocalPrefsManager::Instance().GuideRecord(),
              (std::vector<GuideStep>{GuideStep::MysteriousBox, GuideStep::QuickBuyFirst}));
    // The first buy is in the record, so the guide goes on with the second.
    EXPECT_EQ(GuideManager::Instance().GetCurrentGuideStep(), GuideStep::QuickBuySecond);
}

TEST(GuideManagerTest, InstallsOlderThanTheGuideNeverSeeIt) {
    const std::pair<const char*, GuideStep> cases[] = {
        {"", GuideStep::None}, {"0.0.5", GuideStep::None}, {"0.0.6", GuideStep::QuickBuyFirst},
        {"0.1.0", GuideStep::QuickBuyFirst}, {"1.0.0", GuideStep::QuickBuyFirst}};
    for (const auto& [version, step] : cases) {
        // A new world for each version, so no record or manager carries over from the case before.
        testing_support::TestWorld world;
        LocalPrefsManager::Instance().SetDownloadVersion(version);
        EXPECT_EQ(GuideManager::Instance().GetCurrentGuideStep(), step) << "installed at '" << version << "'";
        // Plate 6 belongs to the first buy; -1 means that the guide asks for no particular plate.
        EXPECT_EQ(GuideManager::Instance().GuidedPlatePosition(), step == GuideStep::None ? -1 : 6);
        const auto& record = GuideManager::Instance().GuideRecord();
        EXPECT_NE(std::find(record.begin(), record.end(), GuideStep::MysteriousBox), record.end())
            << "the mysterious-box step is always recorded as done";
    }
}

TEST(GuideManagerTest, AGuidePlateAlreadyTakenFallsBackToAFreePlate) {
    testing_support::TestWorld world = testing_support::TestWorld::Booted();
    ASSERT_EQ(GuideManager::Instance().GetCurrentGuideStep(), GuideStep::QuickBuyFirst);
    auto* plates = InstanceManager::Instance().PlateManager();
    // Takes plate 6 out of the free positions while the guide is still at its first step, which
    // wants exactly that plate.
    ASSERT_TRUE(plates->RemoveEmptyPosition(GuideManager::BuyFisrtFoodPos));
    const int position = plates->GetAndRemovetPosition();
    EXPECT_NE(position, GuideManager::BuyFisrtFoodPos);
    EXPECT_GE(position, 0);
}

}  // namespace
