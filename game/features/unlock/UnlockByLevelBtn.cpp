/*
 * Drives a main-screen button that stays locked until the player reaches a configured level.
 * OnComponentInit reads that level and sets the lock state. While the button is locked, a level
 * message that names its level starts PlayFlyIn, and the end of that tween leads to OnFlyInDone,
 * which unlocks it. Both paths finish with RefreshLock and then RefreshFeature, so a subclass
 * refreshes after the lock state is settled.
 */
#include "game/features/unlock/UnlockByLevelBtn.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/tween/TweenPosition.h"
#include "engine/ui/tween/TweenScale.h"
#include "engine/ui/widgets/UIButton.h"
#include "game/config/BaseConfigManager.h"
#include "game/core/Debugger.h"
#include "game/economy/ExpManager.h"
#include "game/registry/InstanceManager.h"
#include "game/ui/facade/GameUIUtils.h"
#include "game/ui/localization/TextKey.h"
#include "game/ui/localization/UILocalize.h"

#include <exception>

using engine::GameObject;
using Message::MessageName;

namespace {

// A key outside this list is logged and gives 0, which OpensAtLevel takes as open from the start.
int ReadUnlockLevel(BaseConfigKey key) {
    auto& config = BaseConfigManager::Instance();
    switch (key) {
        case BaseConfigKey::shop_unlock_user_level: return config.ShopBtnUnlockLevel();
        case BaseConfigKey::speed_up_unlock_user_level: return config.SpeedUpBtnUnlockLevel();
        case BaseConfigKey::luckywheel_unlock_user_level: return config.LuckWheelBtnUnlockLevel();
        case BaseConfigKey::invest_unlock_user_level: return config.InvestUnlockLevel();
        case BaseConfigKey::challenge_unlock_user_level: return config.TaskBtnUnlockLevel();
        default: break;
    }
    Debugger::LogError("a feature button names a key that is not an unlock level");
    return 0;
}

// Without a level manager the player counts as level 1, so only buttons with an unlock level of 1
// or less open.
int PlayerLevel() {
    if (!InstanceManager::HasInstance() || !InstanceManager::Instance().ExpManager()) return 1;
    return InstanceManager::Instance().ExpManager()->CurrentUserLevel();
}

// The object of the panel the button is drawn in (its window), where the flying icon is drawn.
GameObject& PanelObjectOf(GameObject& object) {
    engine::UIPanel* panel = engine::UIPanel::Find(object);
    return panel ? panel->gameObject() : object;
}

}  // namespace

GameObject* UnlockByLevelBtn::FlyingIcon() const { return flyingIcon.get(); }

void UnlockByLevelBtn::OnComponentAwake() {
    if (GameObject* found = gameObject().FindInChildren(_Icon)) icon = found->GetComponent<engine::UISprite>();
    levelBadge = gameObject().FindInChildren(_LevelBadge);
    if (GameObject* found = gameObject().FindInChildren(_LevelLabel)) levelLabel = found->GetComponent<engine::UILabel>();
    if (auto* button = gameObject().GetComponent<engine::UIButton>()) {
        // The click list holds a weak reference, so a click that comes after this component is
        // gone does nothing.
        engine::WeakRef<UnlockByLevelBtn> self(this);
        button->onClick.push_back([self] {
            if (UnlockByLevelBtn* btn = self.get()) btn->OnClick();
        });
    }
}

void UnlockByLevelBtn::OnComponentInit() {
    // A failed read stores level 0, which would otherwise mean open. This flag keeps the button
    // locked in that case.
    bool known = true;
    try {
        unlockLevel = ReadUnlockLevel(UnlockKey());
    } catch (const std::exception& error) {
        Debugger::LogError(std::string("feature button left locked: ") + error.what());
        unlockLevel = 0;
        known = false;
    }
    // With an unlock level of 5, a player at level 4 finds the button locked and one at level 5
    // finds it open, with no fly-in either way.
    isUnlocked = known && OpensAtLevel(unlockLevel, PlayerLevel());
    RefreshLock();
    RefreshFeature();
}

std::vector<MessageName>& UnlockByLevelBtn::AddMessage() {
    // The list is assigned afresh, so a repeated call does not pile up names. Subclass names are
    // added after it.
    messageList = {MessageName::OnUserLevelChanged};
    AddFeatureMessages(messageList);
    return messageList;
}

void UnlockByLevelBtn::HandleMessage(const Message::MessageBody& message) {
    // Level messages end here and never reach HandleFeatureMessage, even if a subclass lists the
    // same name. The test for a level above 0 keeps a button whose level could not be read from
    // unlocking on a message.
    if (message.name == MessageName::OnUserLevelChanged) {
        // The level-up itself posts -1, which matches no button; the level-up window's OK posts
        // the new level.
        if (message.Count() > 0 && message.Get<int>(0) == unlockLevel && unlockLevel > 0 && !isUnlocked) PlayFlyIn();
        return;
    }
    HandleFeatureMessage(message);
}

void UnlockByLevelBtn::RefreshLock() {
    // Each part is optional: one missing from the template stays null and is skipped.
    if (icon) icon->material = isUnlocked ? "" : "Custom/Gray";
    if (levelBadge) levelBadge->SetActive(!isUnlocked);
    if (levelLabel) UILocalize::Set(*levelLabel, TextKey::UnlockLevel, LEVEL_FORMAT, {std::to_string(unlockLevel)});
}

void UnlockByLevelBtn::OnClick() {
    if (!isUnlocked) return;
    GameUIUtils::ShowWindow(FeatureWindow());
}

void UnlockByLevelBtn::PlayFlyIn() {
    // The button stays locked until the copy lands, so a repeated level message during the flight
    // gets this far and must not start a second copy.
    if (flyingIcon) return;  // already in the air
    // The copy hangs under the panel's object and not under the button, so it can outlive the
    // button. That is why the finish callback below holds only a weak reference.
    GameObject& top = PanelObjectOf(gameObject());
    GameObject& fly = GameObject::Create(FLY_ICON_NAME, &top);
    fly.layer = gameObject().layer;
    auto& sprite = fly.AddComponent<engine::UISprite>();
    sprite.spriteName = FlyingSprite();
    sprite.depth = 200;
    sprite.MakePixelPerfect();
    fly.transform().SetPosition(FLY_FROM);
    fly.transform().localScale = engine::Vector3::One() * FLY_START_SCALE;
    flyingIcon = &fly;

    auto& move = engine::TweenPosition::Begin(fly, FLY_SECONDS, gameObject().transform().position(), true);
    move.from = FLY_FROM;
    auto& grow = engine::TweenScale::Begin(fly, FLY_SECONDS, engine::Vector3::One());
    grow.from = engine::Vector3::One() * FLY_START_SCALE;
    engine::WeakRef<UnlockByLevelBtn> self(this);
    move.AddOnFinished(
        [self] {
            if (UnlockByLevelBtn* btn = self.get()) btn->OnFlyInDone();
        },
        true);
}

void UnlockByLevelBtn::OnFlyInDone() {
    // The copy may already be gone, for instance with its panel. The button unlocks all the same.
    if (GameObject* fly = flyingIcon.get()) GameObject::Destroy(*fly);
    flyingIcon.reset();
    // Must be set before the two refreshes, which show the state it holds.
    isUnlocked = true;
    RefreshLock();
    RefreshFeature();
}
