#pragma once
// A main-screen button whose feature opens at a player level from the base configuration.
// Locked: the icon is grey, the level badge shows "lv.{0}", clicks do nothing. When the
// level-up window's OK announces exactly the unlock level, a copy of the icon flies in from the
// level-up window over one second, growing from 0.35 to full size, and the button unlocks when
// it lands. Subclasses name their feature (key, flying sprite, window) and add their own state.
//
// Template members (object names under the button): "_Icon" (sprite), "_LevelBadge" (object),
// "_LevelLabel" (label of the badge).
#include "engine/core/Lifetime.h"
#include "engine/core/Vector3.h"
#include "game/config/BaseConfigKey.h"
#include "game/core/ComponentBase.h"
#include "game/core/windows/WindowID.h"

#include <string>

namespace engine {
class GameObject;
class UILabel;
class UISprite;
}  // namespace engine

class UnlockByLevelBtn : public ComponentBase {
public:
    static constexpr const char* LEVEL_FORMAT = "lv.{0}";
    // A feature opens once the player reaches its level; a level of 0 (or less) in the base
    // configuration means open from the start.
    static constexpr bool OpensAtLevel(int unlockLevel, int playerLevel) {
        return unlockLevel <= 0 || playerLevel >= unlockLevel;
    }
    // Where the flying icon starts (the level-up window's unlock icon), in UI units.
    static constexpr engine::Vector3 FLY_FROM{428, 617, 0};
    static constexpr float FLY_SECONDS = 1.0f;
    static constexpr float FLY_START_SCALE = 0.35f;
    // Name of the flying copy while it is in the air.
    static constexpr const char* FLY_ICON_NAME = "UnlockFlyIcon";

    std::string _Icon = "Icon";
    std::string _LevelBadge = "LevelBadge";
    std::string _LevelLabel = "LevelLabel";

    bool IsUnlocked() const { return isUnlocked; }
    int UnlockLevel() const { return unlockLevel; }
    // The flying copy while the fly-in runs, or none.
    engine::GameObject* FlyingIcon() const;

    void OnComponentAwake() override;
    void OnComponentInit() override;
    std::vector<Message::MessageName>& AddMessage() override;
    void HandleMessage(const Message::MessageBody& message) override;

protected:
    // The feature this button opens.
    virtual BaseConfigKey UnlockKey() const = 0;
    virtual std::string FlyingSprite() const = 0;
    virtual WindowID FeatureWindow() const = 0;
    // Subclass hooks: extra messages, and a refresh after the lock state is known or changed.
    virtual void AddFeatureMessages(std::vector<Message::MessageName>& names) { (void)names; }
    virtual void HandleFeatureMessage(const Message::MessageBody& message) { (void)message; }
    virtual void RefreshFeature() {}

    bool isUnlocked = false;

private:
    void RefreshLock();
    void OnClick();
    void PlayFlyIn();
    void OnFlyInDone();

    int unlockLevel = 0;
    engine::UISprite* icon = nullptr;
    engine::GameObject* levelBadge = nullptr;
    engine::UILabel* levelLabel = nullptr;
    engine::WeakRef<engine::GameObject> flyingIcon;
};
