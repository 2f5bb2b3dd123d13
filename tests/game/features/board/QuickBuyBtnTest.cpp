// The quick-buy button on the main view, tapped through the event system in the booted game:
// it buys its dish straight onto a plate and shows the next price; on a full board or short of
// coins it says why and changes nothing.
#include "BoardDragFixture.h"

#include "engine/ui/UILabel.h"
#include "game/board/BoxManager.h"
#include "game/core/windows/WindowID.h"
#include "game/features/board/QuickBuyBtn.h"
#include "game/persistence/LocalPrefsManager.h"

#include <gtest/gtest.h>

#include <string>

using engine::GameObject;
using engine::UIEventSystem;
using engine::Vector3;
using testing_support::BoardDragTest;
using testing_support::Coins;
using testing_support::kFrame;
using testing_support::LevelOn;
using testing_support::PlaceDish;
using testing_support::Registry;

namespace {

class QuickBuyBtnTest : public BoardDragTest {
protected:
    void SetUp() override {
        BoardDragTest::SetUp();
        GameObject* object = GameObject::Find("QuickBuyBtn");
        ASSERT_NE(object, nullptr);
        button = object->GetComponent<QuickBuyBtn>();
        ASSERT_NE(button, nullptr);
        ASSERT_NE(button->quickBuyHandler(), nullptr);
    }

    void Tap() { testing_support::Tap(world, button->_QuickBuyContent, kFrame, "the button"); }
    int Level() const { return button->quickBuyHandler()->CurrentQuickBuyLevel(); }
    BigNumber Price() const { return button->quickBuyHandler()->GetFoodPrice(Level()); }
    int DishesOnBoard() const {
        int n = 0;
        for (int pos = 0; pos < 15; ++pos) n += LevelOn(pos) > 0;
        return n;
    }
    std::string Hint() const {
        if (!GameUIUtils::HasShowWindow(WindowID::HintView)) return "";
        GameObject* label = GameObject::Find("HintLabel");
        return label ? label->GetComponent<engine::UILabel>()->text : "";
    }
    void SetBalance(const BigNumber& balance) {
        Registry().MoneyDataManager()->MinusMoney(Registry().MoneyDataManager()->CurrentMoney());
        Registry().MoneyDataManager()->AddMoney(balance);
        world.Step(1, kFrame);
    }

    QuickBuyBtn* button = nullptr;
};

TEST_F(QuickBuyBtnTest, ATapBuysTheShownDishOntoAPlateAndShowsTheNextPrice) {
    const int level = Level();
    BigNumber price = Price();
    EXPECT_EQ(button->_FoodPriceLabel->text, BigNumber(price).ToString());
    EXPECT_EQ(button->_FoodLevelLabel->text, std::to_string(level));
    EXPECT_EQ(button->_FoodSprite->spriteName, std::to_string(level));
    EXPECT_FALSE(button->_BtnBgUISprite->isGrey());
    EXPECT_FALSE(button->_FreeProgressSprite->gameObject().activeSelf());
    const double before = Coins();

    Tap();
    EXPECT_EQ(DishesOnBoard(), 1);
    EXPECT_DOUBLE_EQ(Coins(), before - testing_support::Value(price));
    // The dish is on its plate at once, with no box to open.
    for (int pos = 0; pos < 15; ++pos) {
        if (LevelOn(pos) == 0) continue;
        EXPECT_EQ(LevelOn(pos), level);
        EXPECT_TRUE(DishObject(pos).activeSelf());
        EXPECT_FALSE(PlateOn(pos)._Box->activeSelf());
    }
    // Each purchase raises the price, and the button shows the new one.
    BigNumber next = Price();
    EXPECT_TRUE(next.IsBiggerThan(price));
    EXPECT_EQ(button->_FoodPriceLabel->text, next.ToString());
    EXPECT_EQ(Hint(), "");
}

TEST_F(QuickBuyBtnTest, AFullBoardSaysNoEmptyPlateAndBuysNothing) {
    for (int pos = 0; pos < 15; ++pos) PlaceDish(pos, 1 + pos % 2);
    world.Step(1, kFrame);
    const double before = Coins();
    Tap();
    EXPECT_EQ(Hint(), "No empty plate left!");
    EXPECT_DOUBLE_EQ(Coins(), before);
    testing_support::ExpectFreePlatesMatchBoard();
}

TEST_F(QuickBuyBtnTest, ShortOfCoinsTheButtonGreysShowsProgressAndSaysSo) {
    BigNumber quarter = Price();
    quarter.Times(0.25);
    SetBalance(quarter);
    EXPECT_TRUE(button->_BtnBgUISprite->isGrey());
    ASSERT_TRUE(button->_FreeProgressSprite->gameObject().activeSelf());
    EXPECT_NEAR(button->_FreeProgressSprite->fillAmount, 0.25, 1e-6);
    EXPECT_EQ(button->_FreeNextReceiveLevel->text, "Lv" + std::to_string(Level()) + ": 25% ");
    EXPECT_EQ(button->_FoodPriceLabel->text, Price().ToString());

    const double before = Coins();
    Tap();
    EXPECT_EQ(Hint(), "Not enough coins.");
    EXPECT_EQ(DishesOnBoard(), 0);
    EXPECT_DOUBLE_EQ(Coins(), before);

    // Enough coins again: the button is normal, the bar gone.
    SetBalance(Price());
    EXPECT_FALSE(button->_BtnBgUISprite->isGrey());
    EXPECT_FALSE(button->_FreeProgressSprite->gameObject().activeSelf());
    EXPECT_FALSE(button->_FreeNextReceiveLevel->gameObject().activeSelf());
}

// Nothing earns and nothing is on its way: short of the chosen level's price the player could
// never buy again, so the button offers the highest level the coins cover.
TEST_F(QuickBuyBtnTest, WithNothingThatEarnsTheButtonOffersTheHighestLevelTheCoinsCover) {
    LocalPrefsManager::Instance().SetMaxFoodLevel(13);
    button->quickBuyHandler()->UpdateQuickBuyLevel();
    SetBalance(BigNumber().SetNumber(1, 30));
    const int chosen = Level();
    ASSERT_GE(chosen, 3);
    BigNumber chosenPrice = Price();

    // Between the prices of two lower levels: the upper of the two is offered, and bought.
    BigNumber balance = button->quickBuyHandler()->GetFoodPrice(chosen - 2);
    balance.Times(1.01);
    ASSERT_TRUE(button->quickBuyHandler()->GetFoodPrice(chosen - 1).IsBiggerThan(balance));
    SetBalance(balance);
    EXPECT_EQ(Level(), chosen - 2);
    EXPECT_EQ(button->_FoodLevelLabel->text, std::to_string(chosen - 2));
    EXPECT_FALSE(button->_BtnBgUISprite->isGrey());
    const BigNumber paid = Price();
    const double before = Coins();
    Tap();
    EXPECT_EQ(Hint(), "");
    EXPECT_EQ(DishesOnBoard(), 1);
    EXPECT_EQ(Registry().FoodDataManager()->GetFoodMaxLevel(), chosen - 2);
    EXPECT_DOUBLE_EQ(Coins(), before - testing_support::Value(paid));

    // A dish earns now: the chosen level is back, short of coins as before.
    SetBalance(balance);
    EXPECT_EQ(Level(), chosen);
    EXPECT_TRUE(button->_BtnBgUISprite->isGrey());
    Tap();
    EXPECT_EQ(Hint(), "Not enough coins.");
    EXPECT_EQ(DishesOnBoard(), 1);

    // So it is while a box waits for a plate, even on an empty board.
    const int pos = Registry().FoodDataManager()->OwnedFoodDic().begin()->second.PlatePos;
    Registry().FoodDataManager()->DeleteFood(pos, false);
    for (int p = 0; p < 15; ++p) PlaceDish(p, 1);
    Registry().BoxManager()->PresentFood(1);
    for (int p = 0; p < 15; ++p) Registry().FoodDataManager()->DeleteFood(p, false);
    ASSERT_EQ(Registry().BoxManager()->BoxList().size(), 1u);
    // (no frame runs here: the box would land on the next check)
    Registry().MoneyDataManager()->MinusMoney(Registry().MoneyDataManager()->CurrentMoney());
    Registry().MoneyDataManager()->AddMoney(balance);
    EXPECT_EQ(Level(), chosen);
    EXPECT_EQ(chosenPrice.ToString(), Price().ToString());
}

TEST(QuickBuyBtnText, ProgressTextTruncatesToWholePercent) {
    EXPECT_EQ(QuickBuyBtn::NextBuyText(0.25, 4), "Lv4: 25% ");
    EXPECT_EQ(QuickBuyBtn::NextBuyText(0.999, 12), "Lv12: 99% ");
    EXPECT_EQ(QuickBuyBtn::NextBuyText(0, 1), "Lv1: 0% ");
}

}  // namespace
