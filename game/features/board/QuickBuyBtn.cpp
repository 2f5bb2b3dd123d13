/*
 * Shows the current quick-buy offer and carries out the purchase. The level, price and checks come
 * from a QuickBuyHandler that is created on first use, so both the display and the tap go through
 * EnsureHandler first. The display is rebuilt as a whole at init, on a balance change and after a
 * purchase.
 */
#include "game/features/board/QuickBuyBtn.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/widgets/UIEventListener.h"
#include "game/economy/MoneyDataManager.h"
#include "game/registry/InstanceManager.h"
#include "game/runtime/sound/SoundManager.h"
#include "game/ui/facade/GameUIUtils.h"
#include "game/ui/localization/Localization.h"
#include "game/ui/localization/TextKey.h"
#include "game/ui/localization/UILocalize.h"
#include "game/ui/smallwindows/HintHelper.h"
#include "game/ui/smallwindows/HintStr.h"

#include <algorithm>
#include <cmath>

using Message::MessageName;

std::vector<std::string> QuickBuyBtn::NextBuyArgs(double ratio, int level) {
    // Truncates so that a share just short of the price is not rounded up to 100: 0.999 gives
    // "99". The order of the two strings must match the slots {0} and {1}.
    return {std::to_string(static_cast<long>(std::trunc(ratio * 100))), std::to_string(level)};
}

std::string QuickBuyBtn::NextBuyText(double ratio, int level) { return Localization::Fill(NEXT_BUY_STRING, NextBuyArgs(ratio, level)); }

void QuickBuyBtn::OnComponentAwake() { ResolveRefs(); }

// Tries again on each call until the three managers exist, then keeps the handler and no longer
// looks at them.
bool QuickBuyBtn::EnsureHandler() {
    if (handler) return true;
    // A main view shown without the gameplay managers (a bare window test) has nothing to sell.
    if (!InstanceManager::HasInstance()) return false;
    auto& registry = InstanceManager::Instance();
    if (!registry.FoodDataManager() || !registry.MoneyDataManager() || !registry.PlateManager()) return false;
    handler = std::make_unique<QuickBuyHandler>();
    return true;
}

void QuickBuyBtn::OnComponentInit() {
    // Without a content object in the template the button's own object takes the tap.
    engine::GameObject& tapArea = _QuickBuyContent ? *_QuickBuyContent : gameObject();
    engine::UIEventListener::Get(tapArea).onClick = [this](engine::GameObject&) { OnQuickBuyClick(); };
    if (_VideoContent) _VideoContent->SetActive(false);
    UpdateBtnState();
}

std::vector<MessageName>& QuickBuyBtn::AddMessage() {
    messageList = {MessageName::OnMoneyChanged};
    return messageList;
}

void QuickBuyBtn::HandleMessage(const Message::MessageBody& message) {
    if (message.name == MessageName::OnMoneyChanged) UpdateBtnState();
}

void QuickBuyBtn::UpdateBtnState() {
    if (!EnsureHandler()) return;
    const int level = handler->CurrentQuickBuyLevel();
    BigNumber price = handler->GetFoodPrice(level);
    // Used without a null check because EnsureHandler creates the handler only when this manager
    // exists.
    MoneyDataManager* money = InstanceManager::Instance().MoneyDataManager();
    const bool enough = money->IsMoneyEnough(price);
    if (_QuickBuyContent) _QuickBuyContent->SetActive(true);
    if (_BtnBgUISprite) _BtnBgUISprite->material = enough ? "" : GreyMaterial;
    // Short of coins reads without the grey too: the coin beside the price is struck through.
    if (_QuickBuyContent) {
        if (engine::GameObject* icon = _QuickBuyContent->FindInChildren(PRICE_ICON)) {
            if (auto* sprite = icon->GetComponent<engine::UISprite>()) sprite->spriteName = enough ? COIN_SPRITE : SHORT_SPRITE;
        }
    }
    // The price stays in view either way, so the player sees what the bar counts towards.
    if (_FoodPriceLabel) _FoodPriceLabel->text = price.ToString();
    if (_FoodLevelLabel) _FoodLevelLabel->text = std::to_string(level);
    if (_FoodSprite) _FoodSprite->spriteName = std::to_string(level);
    // The bar and its text belong to the short-of-coins state only, so they are hidden, not
    // filled, once the price is covered.
    if (_FreeProgressSprite) _FreeProgressSprite->gameObject().SetActive(!enough);
    if (_FreeNextReceiveLevel) _FreeNextReceiveLevel->gameObject().SetActive(!enough);
    if (!enough) {
        BigNumber balance = money->CurrentMoney();
        // A balance of 250 against a price of 1000 gives 0.25: the bar is a quarter full and the
        // text for level 7 reads "Lv7: 25% ". The clamp keeps the fill within 0 to 1.
        const double share = std::clamp(balance.Divide(price), 0.0, 1.0);
        if (_FreeProgressSprite) _FreeProgressSprite->fillAmount = static_cast<float>(share);
        if (_FreeNextReceiveLevel) {
            UILocalize::Set(*_FreeNextReceiveLevel, TextKey::NextBuyShare, NEXT_BUY_STRING, NextBuyArgs(share, level));
        }
    }
    if (_VideoContent) _VideoContent->SetActive(false);
}

void QuickBuyBtn::OnQuickBuyClick() {
    if (!EnsureHandler()) return;
    if (SoundManager::HasInstance()) SoundManager::Instance().PlayButtonClickMusic();
    // Coins are checked before plates, so a player short of both is told about the coins.
    if (handler->IsQuickBuyMoneyEnough()) {
        if (!handler->HasEmptyPos()) {
            HintHelper::ShowHintView(HintStr::NotEmptyPlateStr);
            return;
        }
        handler->QuickBuy();
        // Reads the offer afresh, since the purchase can change the balance and with it what the
        // button shows.
        UpdateBtnState();
        return;
    }
    // Repeated taps do not open another hint while one is on screen.
    if (!GameUIUtils::HasShowWindow(WindowID::HintView)) HintHelper::ShowHintView(HintStr::Quick_Buy_Tips);
}
