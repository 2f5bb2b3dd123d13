// The milestone window and button through taps, on a milestone table of levels 5, 10 and 15:
// with the highest dish at level 12 two rows are claimable and the bar stands at 2/3; claims go
// in level order only, count first, pay through the reward dialog and survive a restart.
#include "BoardHelpers.h"
#include "FeatureWindowTest.h"
#include "game/ui/screen/CustomUISprite.h"
#include "TempDir.h"

#include "engine/core/Application.h"
#include "engine/core/Resources.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "game/economy/CashDataManager.h"
#include "game/features/milestones/MilestoneItemView.h"
#include "game/features/milestones/MilestoneView.h"
#include "game/progress/MilestoneManager.h"

#include <filesystem>
#include <fstream>

namespace {

using engine::GameObject;
namespace fs = std::filesystem;

constexpr WindowID kView = WindowID::MilestoneView;

// The shipped resources with the milestone table replaced: links to everything else.
class MilestoneViewTest : public testing_support::FeatureWindowTest {
protected:
    // Builds a resource folder that differs from the shipped one in a single table, and switches
    // to it before the base class prepares the game.
    void SetUp() override {
        const fs::path shipped = PLATEFUL_RESOURCES_DIR;
        const fs::path root = resources.path();
        for (const auto& entry : fs::directory_iterator(shipped)) {
            // CSVChart must not be linked as a whole, or the table written below would land in the
            // shipped folder.
            if (entry.path().filename() != "CSVChart") fs::create_directory_symlink(entry.path(), root / entry.path().filename());
        }
        fs::create_directories(root / "CSVChart");
        for (const auto& entry : fs::directory_iterator(shipped / "CSVChart")) {
            // The milestone table gets no link, because opening a link for writing would overwrite
            // the shipped file behind it.
            if (entry.path().filename() != "milestone.csv") fs::create_symlink(entry.path(), root / "CSVChart" / entry.path().filename());
        }
        // The stream is a temporary that closes at the end of this statement, so the table is
        // completely on disk before the resource path changes.
        std::ofstream(root / "CSVChart" / "milestone.csv") << "id,food_level,reward_type,reward_number,is_need_video_claim\n"
                                                              "int,int,int,double,bool\n"
                                                              "1,5,2,100,false\n2,10,2,200,false\n3,15,2,300,false\n";
        engine::Application::SetResourcesPath(root.string());
        // Anything cached from the previous path would hide the replaced table.
        engine::Resources::ClearCache();
        FeatureWindowTest::SetUp();
    }
    // Path and cache are shared by the whole process, so later tests would otherwise read this
    // table. This runs before the `resources` member is destroyed, so the path no longer points
    // into the temporary folder by then.
    void TearDown() override {
        engine::Application::SetResourcesPath(PLATEFUL_RESOURCES_DIR);
        engine::Resources::ClearCache();
    }

    static MilestoneView* View() { return dynamic_cast<MilestoneView*>(UICenterMasterManager::Instance().GetGameWindow(kView)); }
    // A missing label gives a marker text, so the comparison fails with a readable message instead
    // of a crash.
    static std::string Text(GameObject* object) { return object ? object->GetComponent<engine::UILabel>()->text : "(none)"; }
    static std::string Part(const char* name) { return Text(testing_support::FindInWindow(kView, name)); }
    static int Claimed() { return InstanceManager::Instance().MilestoneManager()->CurrentReceiveCount(); }
    static double Cash() { return InstanceManager::Instance().CashDataManager()->CurrentOwnedCash(); }
    // The milestone window must be open, since its view is used without a null check. Rows count
    // from 0.
    GameObject* Receive(int index) { return View()->Item(index)->gameObject().FindInChildren(MilestoneItemView::RECEIVE_BTN); }

    testing_support::TempDir resources;
};

TEST_F(MilestoneViewTest, TwoOfThreeReachedClaimOnlyInLevelOrderAndTheCountSurvivesARestart) {
    BootAtLevel(1);
    testing_support::PlaceDish(0, 12);

    // The button advertises the top milestone.
    GameObject* button = Named("MilestonBtn");
    EXPECT_EQ(Text(button->FindInChildren("LevelLabel")), "LV.15");
    EXPECT_EQ(Text(button->FindInChildren("RewardLabel")), "300");
    EXPECT_EQ(button->FindInChildren("Icon")->GetComponent<engine::UISprite>()->spriteName, "15");
    // Milestones pay cash: the cash picture beside the amount, on the button and on every row.
    EXPECT_EQ(button->FindInChildren("RewardIcon")->GetComponent<engine::UISprite>()->spriteName, "CashIcon");

    Tap(button);
    Settle();
    ASSERT_TRUE(Shown(kView));
    EXPECT_EQ(Part(MilestoneView::TITLE_LABEL), "Get up to 300 tokens for the first time you merge a new food");
    ASSERT_EQ(View()->ShownCount(), 3);
    const MilestoneItemStatus expected[] = {MilestoneItemStatus::WaitReceive, MilestoneItemStatus::WaitReceive,
                                            MilestoneItemStatus::UnComplete};
    const char* levels[] = {"Lv5", "Lv10", "Lv15"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(View()->Item(i)->Status(), expected[i]) << i;
        EXPECT_EQ(View()->Item(i)->gameObject().FindInChildren(MilestoneItemView::REWARD_ICON)->GetComponent<engine::UISprite>()->spriteName,
                  "CashIcon")
            << i;
        EXPECT_EQ(Part(("Level" + std::to_string(i + 1)).c_str()), levels[i]);
    }
    EXPECT_FALSE(Active(testing_support::FindInWindow(kView, "Item4"))) << "rows the table does not fill are hidden";
    EXPECT_FALSE(Active(testing_support::FindInWindow(kView, "Level4")));
    EXPECT_TRUE(Active(View()->Item(2)->gameObject().FindInChildren(MilestoneItemView::PROGRESS_MARK)));
    EXPECT_NEAR(View()->FindPart<engine::UISprite>(MilestoneView::PROGRESS_BAR)->fillAmount, 2.0f / 3.0f, 1e-5);

    // The second row waits for the first: its button is grey and its tap does nothing.
    auto grey = [](GameObject* receive) {
        auto* sprite = receive->GetComponent<CustomUISprite>();
        return sprite && sprite->DrawMaterial().shader == CustomUISprite::GRAY_SHADER;
    };
    EXPECT_FALSE(grey(Receive(0)));
    EXPECT_TRUE(grey(Receive(1)));
    // Said in words too, for a player who cannot tell the grey from the green.
    auto words = [this](int row) { return Text(Receive(row)->FindInChildren(MilestoneItemView::RECEIVE_LABEL)); };
    EXPECT_EQ(words(0), "Claim");
    EXPECT_EQ(words(1), "Not yet");
    Tap(Receive(1), "the second row's receive button");
    Settle();
    EXPECT_FALSE(Shown(WindowID::RewardView));
    EXPECT_EQ(Claimed(), 0);

    // The first row: counted at once, then paid through the plain claim of the dialog.
    const double cash = Cash();
    Tap(Receive(0), "the first row's receive button");
    EXPECT_EQ(Claimed(), 1);
    Settle();
    ClaimReward();
    EXPECT_DOUBLE_EQ(Cash(), cash + 100);
    EXPECT_EQ(View()->Item(0)->Status(), MilestoneItemStatus::Received);
    EXPECT_TRUE(Active(View()->Item(0)->gameObject().FindInChildren(MilestoneItemView::RECEIVED_MARK)));
    EXPECT_TRUE(View()->Item(0)->gameObject().FindInChildren(MilestoneItemView::FOOD_ICON)->GetComponent<engine::UISprite>()->isGrey());
    EXPECT_EQ(View()->Item(1)->Status(), MilestoneItemStatus::WaitReceive);

    Restart(60);
    EXPECT_EQ(Claimed(), 1);
    Tap(Named("MilestonBtn"));
    Settle();
    EXPECT_EQ(View()->Item(0)->Status(), MilestoneItemStatus::Received);
    EXPECT_FALSE(grey(Receive(1)));
    EXPECT_EQ(words(1), "Claim") << "its turn has come";
    Tap(Receive(1), "the second row's receive button");
    Settle();
    ClaimReward();
    EXPECT_EQ(Claimed(), 2);
    EXPECT_DOUBLE_EQ(Cash(), cash + 300);
}

}  // namespace
