// States the game tells by colour carry a shape as well, for players who cannot tell the red,
// green and grey apart: a notice dot has its mark, a buy button short of coins its coin struck
// through, a locked shop row a padlock. (The words of the greyed buttons and of the cash-out
// options are checked with their windows; the padlocks of the locked feature buttons by the
// layout check.)
#include "BoardHelpers.h"
#include "ContrastProbe.h"
#include "FeatureWindowTest.h"
#include "TemplateScan.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "game/economy/MoneyDataManager.h"
#include "game/features/board/QuickBuyBtn.h"
#include "game/features/shop/ShopItem.h"
#include "game/features/shop/ShopView.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

using engine::GameObject;

class ColourCueTest : public testing_support::FeatureWindowTest {
protected:
    static void SetCoinsTo(double n) {
        auto* money = testing_support::Registry().MoneyDataManager();
        money->MinusMoney(BigNumber(money->CurrentMoney()));
        BigNumber amount;
        amount.SetNumber(n);
        money->AddMoney(amount);
    }
    static std::string SpriteOf(GameObject* object) {
        auto* sprite = object ? object->GetComponent<engine::UISprite>() : nullptr;
        return sprite ? sprite->spriteName : "(no sprite)";
    }
    static GameObject* ShopRow(int level) {
        auto* view = dynamic_cast<ShopView*>(UICenterMasterManager::Instance().GetGameWindow(WindowID::ShopView));
        GameObject* grid = view ? view->FindObject(ShopView::GRID) : nullptr;
        return grid ? grid->FindInChildren(std::to_string(level)) : nullptr;
    }
};

// Every notice dot of every window and button is the one dot, and that dot is drawn with a
// light mark in its middle: read off the pixels, the mark's column is light where the dot's
// sides are red.
TEST_F(ColourCueTest, EveryNoticeDotCarriesItsMarkReadableWithoutTheRed) {
    int dots = 0;
    testing_support::ForEachTemplateNode([&](const std::filesystem::path& file, const nlohmann::json& node) {
        const std::string name = node.value("name", "");
        if (name.size() < 8 || name.compare(name.size() - 8, 8, "RedPoint") != 0) return;
        ++dots;
        std::string sprite;
        for (const auto& c : node.value("components", nlohmann::json::array())) {
            if (c.value("type", "") == "UISprite") sprite = c.value("spriteName", "");
        }
        EXPECT_EQ(sprite, "RedPoint") << file.filename() << " " << name << " is a dot of its own";
    });
    EXPECT_GE(dots, 5);

    engine::Screen::width = 540;
    engine::Screen::height = 960;
    ASSERT_TRUE(engine::RenderSystem::CreateOffscreen(540, 960));
    auto& rootObject = GameObject::Create("UIRoot");
    rootObject.AddComponent<engine::UIRoot>();
    rootObject.AddComponent<engine::UIPanel>();
    auto& dotObject = GameObject::Create("Dot", &rootObject);
    auto& dot = dotObject.AddComponent<engine::UISprite>();
    dot.atlas = "Game";
    dot.spriteName = "RedPoint";
    dot.width = dot.height = 160;  // 80 pixels across
    engine::RenderSystem::DrawFrame();
    testing_support::ContrastProbe probe;
    ASSERT_TRUE(probe.ok());
    float cx = 0, cy = 0;
    engine::UIRoot::UIToScreen({0, 0, 0}, cx, cy);
    const int x = static_cast<int>(cx), y = static_cast<int>(cy);
    // The brightest pixel down the middle, against the dot's red beside it.
    double mark = 0;
    for (int dy = -20; dy <= 20; ++dy) mark = std::max(mark, testing_support::RelativeLuminance(probe.At(x, y + dy)));
    const testing_support::Srgb side = probe.At(x - 18, y);
    EXPECT_GT(side.r, side.g + 60) << "the dot is red at its side";
    EXPECT_GE(testing_support::ContrastRatio(mark, testing_support::RelativeLuminance(side)), 3.0)
        << "no mark stands out in the middle of the dot";
    engine::RenderSystem::Shutdown();
}

// The shop's buy buttons: coins for a dish the player can pay, coins struck through while the
// coins fall short, a padlock on a locked level; the quick-buy button strikes its coin too.
TEST_F(ColourCueTest, BuyButtonsShowCoinsStruckThroughWhenShortAndAPadlockWhenLocked) {
    BootAtLevel(5);
    SetCoinsTo(1e6);
    GameUIUtils::ShowWindow(WindowID::ShopView);
    Settle();
    ASSERT_TRUE(Shown(WindowID::ShopView));
    GameObject* first = ShopRow(1);
    GameObject* locked = ShopRow(4);
    ASSERT_TRUE(first && locked);
    auto icon = [](GameObject* row) { return SpriteOf(row->FindInChildren(ShopItem::COIN_ICON)); };
    EXPECT_EQ(icon(first), ShopItem::COIN_SPRITE);
    EXPECT_EQ(icon(locked), ShopItem::LOCK_SPRITE);
    GameObject* quick = Named("QuickBuyBtn");
    ASSERT_NE(quick, nullptr);
    EXPECT_EQ(SpriteOf(quick->FindInChildren(QuickBuyBtn::PRICE_ICON)), QuickBuyBtn::COIN_SPRITE);

    SetCoinsTo(0);
    world.Step(2, kFrame);
    EXPECT_EQ(icon(first), ShopItem::SHORT_SPRITE) << "short of coins, yet the coin looks the same";
    EXPECT_EQ(icon(locked), ShopItem::LOCK_SPRITE);
    EXPECT_EQ(SpriteOf(quick->FindInChildren(QuickBuyBtn::PRICE_ICON)), QuickBuyBtn::SHORT_SPRITE);

    SetCoinsTo(1e6);
    world.Step(2, kFrame);
    EXPECT_EQ(icon(first), ShopItem::COIN_SPRITE) << "the coin comes back with the coins";
    EXPECT_EQ(SpriteOf(quick->FindInChildren(QuickBuyBtn::PRICE_ICON)), QuickBuyBtn::COIN_SPRITE);
}

}  // namespace
