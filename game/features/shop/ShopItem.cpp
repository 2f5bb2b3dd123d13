/*
 * Draws one shop row from the model it is given and handles its buy button. Fill stores the model
 * and paints the row; clicks go to OnBuyClick and money messages to HandleMessage, and all three
 * end in RefreshBuyButton, which alone decides the button's look. The model pointer is null until
 * the first Fill, so the handlers test it before use.
 */
#include "game/features/shop/ShopItem.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/widgets/UIButton.h"
#include "game/board/FoodDataManager.h"
#include "game/board/PlateManager.h"
#include "game/economy/MoneyDataManager.h"
#include "game/features/shop/ShopItemInfoModel.h"
#include "game/registry/InstanceManager.h"
#include "game/runtime/sound/SoundManager.h"
#include "game/ui/base/TemplateRefs.h"
#include "game/ui/localization/Localization.h"
#include "game/ui/screen/CustomUISprite.h"
#include "game/ui/smallwindows/HintHelper.h"
#include "game/ui/smallwindows/HintStr.h"

using Message::MessageName;

namespace {

// Without a registry or money manager the answer is false, so the button is drawn grey.
bool CoinsCover(const BigNumber& price) {
    if (!InstanceManager::HasInstance() || !InstanceManager::Instance().MoneyDataManager()) return false;
    return InstanceManager::Instance().MoneyDataManager()->IsMoneyEnough(price);
}

}  // namespace

void ShopItem::OnComponentAwake() {
    engine::GameObject* button = gameObject().FindInChildren(BUY_BUTTON);
    auto* click = button ? button->GetComponent<engine::UIButton>() : nullptr;
    if (!click) return;
    // The handler keeps a weak reference, so a click that arrives after the row is gone does
    // nothing.
    engine::WeakRef<ShopItem> self(this);
    click->onClick.push_back([self] {
        if (ShopItem* item = self.get()) item->OnBuyClick();
    });
}

std::vector<MessageName>& ShopItem::AddMessage() {
    messageList.push_back(MessageName::OnMoneyChanged);
    return messageList;
}

void ShopItem::HandleMessage(const Message::MessageBody& message) {
    // Locked rows are skipped because their button stays grey whatever the coins.
    if (message.name == MessageName::OnMoneyChanged && model && model->IsUnlock) RefreshBuyButton();
}

void ShopItem::Fill(ShopItemInfoModel& shown) {
    model = &shown;
    engine::GameObject& row = gameObject();
    if (auto* label = FindPartIn<engine::UILabel>(row, LEVEL_LABEL)) label->text = std::to_string(model->Level);
    // Percent becomes a fill from 0 to 1: 45 gives 0.45.
    if (auto* bar = FindPartIn<engine::UISprite>(row, SPEED_BAR)) bar->fillAmount = static_cast<float>(model->SpeedProgress / 100.0);
    if (auto* bar = FindPartIn<engine::UISprite>(row, PROFIT_BAR)) bar->fillAmount = static_cast<float>(model->ProfitProgress / 100.0);
    auto* dish = FindPartIn<engine::UISprite>(row, FOOD_ICON);
    auto* price = FindPartIn<engine::UILabel>(row, PRICE_LABEL);
    // Both branches set the dish and the price, since a recycled row still carries the look of its
    // previous level.
    if (model->IsUnlock) {
        if (dish) dish->spriteName = std::to_string(model->Level);
        if (price) price->text = model->FoodPrice.ToString();
    } else {
        if (dish) dish->spriteName = LOCKED_SPRITE;
        if (price) price->text = Localization::Exists(LOCKED_KEY) ? Localization::Get(LOCKED_KEY) : LOCKED_TEXT;
    }
    if (dish) dish->MakePixelPerfect();
    RefreshBuyButton();
}

// Reads the colour last drawn rather than the coins, so it is as fresh as the last
// RefreshBuyButton; ShopSkill relies on it before tapping.
bool ShopItem::IsBuyEnabled() const {
    engine::GameObject* button = gameObject().FindInChildren(BUY_BUTTON);
    auto* sprite = button ? button->GetComponent<CustomUISprite>() : nullptr;
    return sprite && !sprite->isGrey();
}

void ShopItem::RefreshBuyButton() {
    engine::GameObject* button = gameObject().FindInChildren(BUY_BUTTON);
    auto* sprite = button ? button->GetComponent<CustomUISprite>() : nullptr;
    if (!sprite || !model) return;
    const bool affordable = model->IsUnlock && CoinsCover(model->FoodPrice);
    if (affordable) sprite->SetNormal();
    else sprite->SetGray();
    // The grey alone would say nothing to a player who cannot tell it from the green.
    if (auto* icon = FindPartIn<engine::UISprite>(*button, COIN_ICON)) {
        icon->spriteName = !model->IsUnlock ? LOCK_SPRITE : affordable ? COIN_SPRITE : SHORT_SPRITE;
    }
}

void ShopItem::OnBuyClick() {
    SoundManager::Instance().PlayButtonClickMusic();
    if (!model || !InstanceManager::HasInstance()) return;
    InstanceManager& registry = InstanceManager::Instance();
    // The plate test comes first, so on a full board even a locked or too expensive row answers
    // with the hint.
    if (!registry.PlateManager()->HasEmptyPos()) {
        HintHelper::ShowHintView(HintStr::NotEmptyPlateStr);
        return;
    }
    // The click handler stays connected on a grey button, so lock and price are tested again here.
    if (!model->IsUnlock || !CoinsCover(model->FoodPrice)) return;
    registry.FoodDataManager()->BuyFoodByLevel(model->Level, true);
    // The raised price goes into the window's model too, so a row filled from it again later shows
    // the new price.
    model->FoodPrice = registry.FoodDataManager()->GetFoodPrice(model->Level);
    if (auto* price = FindPartIn<engine::UILabel>(gameObject(), PRICE_LABEL)) price->text = model->FoodPrice.ToString();
    RefreshBuyButton();
}
