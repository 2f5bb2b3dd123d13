#pragma once
// The quick-buy button under the board: shows the dish level it buys and its price, greys with
// a progress bar towards the price and a struck-through coin while the coins fall short, and
// buys that dish onto a free plate when tapped.
#include "game/board/QuickBuyHandler.h"
#include "game/core/ComponentBase.h"
#include "game/ui/base/TemplateRefs.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class UILabel;
class UISprite;
}  // namespace engine

class QuickBuyBtn : public ComponentBase, public TemplateRefs {
public:
    // {0}: whole percent of the price the balance covers; {1}: the level.
    static constexpr const char* NEXT_BUY_STRING = "Lv{1}: {0}% ";
    static constexpr const char* GreyMaterial = "Custom/Gray";
    // The coin beside the price, and its look while the coins fall short.
    static constexpr const char* PRICE_ICON = "PriceIcon";
    static constexpr const char* COIN_SPRITE = "CoinsIcon";
    static constexpr const char* SHORT_SPRITE = "CoinsShort";

    engine::GameObject* _QuickBuyContent = nullptr;
    engine::UISprite* _BtnBgUISprite = nullptr;
    engine::UISprite* _FoodSprite = nullptr;
    engine::UILabel* _FoodPriceLabel = nullptr;
    engine::UILabel* _FoodLevelLabel = nullptr;
    engine::UISprite* _FreeProgressSprite = nullptr;
    engine::UILabel* _FreeNextReceiveLevel = nullptr;
    engine::GameObject* _VideoContent = nullptr;

    QuickBuyHandler* quickBuyHandler() const { return handler.get(); }
    // The progress text for `ratio` (balance / price) of `level`, in English, and what fills
    // its slots ({0} the whole percent, {1} the level).
    static std::string NextBuyText(double ratio, int level);
    static std::vector<std::string> NextBuyArgs(double ratio, int level);

    // The tap: buys when coins and a plate allow, otherwise says why.
    void OnQuickBuyClick();
    // Shows the level, price and progress for the current balance.
    void UpdateBtnState();

    void OnComponentAwake() override;
    void OnComponentInit() override;
    std::vector<Message::MessageName>& AddMessage() override;
    void HandleMessage(const Message::MessageBody& message) override;

private:
    // Makes the rules object once the gameplay managers exist; false until then.
    bool EnsureHandler();

    std::unique_ptr<QuickBuyHandler> handler;
};
