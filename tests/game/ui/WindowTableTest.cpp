// The window table: the window layer's own windows always, the features' as they register, in
// the table's fixed order whichever registers first.
#include "game/ui/manager/UIResourceDefine.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using WindowTableRows = std::vector<std::pair<WindowID, std::string>>;

class WindowTableTest : public ::testing::Test {
protected:
    // The table is process-wide: whatever the game had installed comes back afterwards.
    void SetUp() override { saved_ = UIResourceDefine::windowPrefabPath(); }
    void TearDown() override {
        UIResourceDefine::ClearRegistered();
        for (const auto& [id, path] : saved_) UIResourceDefine::Register(id, path);
    }
    static std::vector<WindowID> Ids() {
        std::vector<WindowID> ids;
        for (const auto& [id, path] : UIResourceDefine::windowPrefabPath()) ids.push_back(id);
        return ids;
    }
    WindowTableRows saved_;
};

TEST_F(WindowTableTest, RegisteredWindowsTakeTheirPlaceInTheTableOrder) {
    UIResourceDefine::ClearRegistered();
    const std::vector<WindowID> own = Ids();
    EXPECT_EQ(own.size(), 11u);
    EXPECT_EQ(own.front(), WindowID::MainView);
    EXPECT_EQ(UIResourceDefine::PathOf(WindowID::ShopView), nullptr);

    // Registered back to front, and a window the order does not know.
    const auto unknown = static_cast<WindowID>(40);
    UIResourceDefine::Register(unknown, "Windows/PiggyBankView");
    UIResourceDefine::Register(WindowID::MilestoneView, "Windows/MilestoneView");
    UIResourceDefine::Register(WindowID::ShopView, "Windows/Old");
    UIResourceDefine::Register(WindowID::ShopView, "Windows/ShopView");
    const std::vector<WindowID> ids = Ids();
    ASSERT_EQ(ids.size(), own.size() + 3);
    EXPECT_EQ(ids[0], WindowID::MainView);
    EXPECT_EQ(ids[1], WindowID::ShopView);
    EXPECT_EQ(ids[ids.size() - 4], WindowID::MilestoneView);  // before the raffle and the net loading
    EXPECT_EQ(ids.back(), unknown);
    ASSERT_NE(UIResourceDefine::PathOf(WindowID::ShopView), nullptr);
    EXPECT_EQ(*UIResourceDefine::PathOf(WindowID::ShopView), "Windows/ShopView");

    UIResourceDefine::ClearRegistered();
    EXPECT_EQ(Ids(), own);
}

}  // namespace
