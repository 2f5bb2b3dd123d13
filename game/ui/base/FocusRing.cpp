/*
 * Keeps one sprite wrapped around the focused object. Ensure builds the ring object once and finds
 * it again by name; after that Update polls the event system and refits the ring, so nothing has
 * to announce a focus change or a moving target.
 */
#include "game/ui/base/FocusRing.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/BoxCollider.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"

#include <cmath>

FocusRing& FocusRing::Ensure(const engine::GameObject& uiRoot) {
    if (engine::GameObject* found = engine::GameObject::Find("FocusRing")) {
        // An object of this name without the component doesn't count, and a new ring is built.
        if (auto* ring = found->GetComponent<FocusRing>()) return *ring;
    }
    engine::GameObject& object = engine::GameObject::Create("FocusRing");
    engine::GameObject::DontDestroyOnLoad(object);
    object.layer = uiRoot.layer;
    object.AddComponent<engine::UIPanel>().sortingOrder = SortingOrder;
    auto& sprite = object.AddComponent<engine::UISprite>();
    sprite.spriteName = SpriteName;
    sprite.type = engine::SpriteType::Sliced;
    // Hidden until an Update finds a focused collider.
    sprite.enabled = false;
    auto& ring = object.AddComponent<FocusRing>();
    ring.sprite_ = &sprite;
    return ring;
}

bool FocusRing::IsShown() const { return sprite_ && sprite_->enabled; }

void FocusRing::Update() {
    // The sprite is assigned only after the component is added.
    if (!sprite_) return;
    engine::GameObject* focused = engine::UIEventSystem::focusedObject();
    const engine::BoxCollider* collider = focused ? focused->GetComponent<engine::BoxCollider>() : nullptr;
    sprite_->enabled = collider != nullptr;
    if (!collider) return;
    const engine::UIRect r = collider->WorldRect();
    transform().SetPosition({(r.xMin + r.xMax) / 2, (r.yMin + r.yMax) / 2, 0});
    // The margin counts on both sides: a touch area 100.4 wide gives 100 + 16 = 116.
    sprite_->width = static_cast<int>(std::lround(r.xMax - r.xMin)) + 2 * Margin;
    sprite_->height = static_cast<int>(std::lround(r.yMax - r.yMin)) + 2 * Margin;
}
