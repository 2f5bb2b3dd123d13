#pragma once
// One recycled row of the food shop: a dish level with its speed and profit bars, and a buy
// button with the price (grey while the coins fall short, its coin struck through). Locked levels
// show a "?" dish, "Locked" and a padlock on the button. Buying puts the dish in a box on a free
// plate and shows the raised price at once.
//
// Object names under the row: "LevelLabel", "FoodIcon", "SpeedBar", "ProfitBar", "BuyBtn",
// "PriceLabel" and "CoinIcon" (on the buy button).
#include "game/core/ComponentBase.h"

class ShopItemInfoModel;

class ShopItem : public ComponentBase {
public:
    static constexpr const char* LOCKED_TEXT = "Locked";
    static constexpr const char* LOCKED_KEY = "Assets/Resources/Window/ShopView.prefab_Locked";
    static constexpr const char* LOCKED_SPRITE = "-1";
    static constexpr const char* LEVEL_LABEL = "LevelLabel";
    static constexpr const char* FOOD_ICON = "FoodIcon";
    static constexpr const char* SPEED_BAR = "SpeedBar";
    static constexpr const char* PROFIT_BAR = "ProfitBar";
    static constexpr const char* BUY_BUTTON = "BuyBtn";
    static constexpr const char* PRICE_LABEL = "PriceLabel";
    static constexpr const char* COIN_ICON = "CoinIcon";
    // The button's icon: coins to pay, coins struck through while they fall short, a padlock.
    static constexpr const char* COIN_SPRITE = "Coins";
    static constexpr const char* SHORT_SPRITE = "CoinsShort";
    static constexpr const char* LOCK_SPRITE = "Lock";

    // Shows `model`, which the window owns and which outlives the row's use of it.
    void Fill(ShopItemInfoModel& model);
    const ShopItemInfoModel* Model() const { return model; }
    // Whether the buy button is drawn in its normal colours.
    bool IsBuyEnabled() const;

    void OnComponentAwake() override;
    std::vector<Message::MessageName>& AddMessage() override;
    void HandleMessage(const Message::MessageBody& message) override;

    void OnBuyClick();

private:
    void RefreshBuyButton();
    ShopItemInfoModel* model = nullptr;
};
