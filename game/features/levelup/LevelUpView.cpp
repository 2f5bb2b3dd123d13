/*
 * Shows the player's current level and reports it when OK is tapped. Both ways of showing the
 * window end in Refresh, which looks the level up among the unlock levels and keeps level and
 * opensFeature. OnOkClick uses those stored values, so it announces what was on screen.
 */
#include "game/features/levelup/LevelUpView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/widgets/UIButton.h"
#include "game/config/BaseConfigManager.h"
#include "game/core/message/MessageManager.h"
#include "game/economy/ExpManager.h"
#include "game/registry/InstanceManager.h"
#include "game/ui/facade/GameUIUtils.h"

using engine::GameObject;

std::map<int, std::string> LevelUpView::UnlockSprites() {
    auto& config = BaseConfigManager::Instance();
    std::map<int, std::string> sprites;
    // emplace leaves an existing key alone: if shop and task both unlock at 3, the entry stays
    // "Shop".
    sprites.emplace(config.ShopBtnUnlockLevel(), "Shop");
    sprites.emplace(config.TaskBtnUnlockLevel(), "Task");
    sprites.emplace(config.LuckWheelBtnUnlockLevel(), "TurnTable");
    sprites.emplace(config.InvestUnlockLevel(), "Invest");
    sprites.emplace(config.SpeedUpBtnUnlockLevel(), "SpeedUp");
    return sprites;
}

void LevelUpView::OnShowWindow(ContextPtr) {
    engine::WeakRef<LevelUpView> self(this);
    // The weak reference turns a click that outlives the window into a no-op.
    BindClick(OK_BUTTON, [self] {
        if (LevelUpView* view = self.get()) view->OnOkClick();
    });
    Refresh();
}

void LevelUpView::OnWindowHideShow(ContextPtr) { Refresh(); }

void LevelUpView::Refresh() {
    level = InstanceManager::Instance().ExpManager()->CurrentUserLevel();
    const auto sprites = UnlockSprites();
    // Only an exact match counts: if 5 is the sole unlock level, level 5 shows an icon and level 6
    // hides it.
    const auto found = sprites.find(level);
    opensFeature = found != sprites.end();
    if (GameObject* iconObject = FindObject(UNLOCK_ICON)) {
        iconObject->SetActive(opensFeature);
        auto* icon = iconObject->GetComponent<engine::UISprite>();
        // found is end() when no feature opens, so it may be dereferenced only under opensFeature.
        if (icon && opensFeature) {
            icon->spriteName = found->second;
            icon->MakePixelPerfect();
        }
    }
    GameObject* labelObject = FindObject(LEVEL_LABEL);
    if (auto* label = labelObject ? labelObject->GetComponent<engine::UILabel>() : nullptr) label->text = std::to_string(level);
}

void LevelUpView::OnOkClick() {
    // Read before closing: closing may end this window.
    const int announced = level;
    const bool announce = opensFeature;
    if (announce) Message::MessageManager::Instance().SendMessage(Message::MessageName::OnUserLevelChanged, {announced});
    GameUIUtils::CloseWindow(WindowID::LevelUpView);
}
