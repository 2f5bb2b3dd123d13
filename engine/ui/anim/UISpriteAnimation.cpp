/*
 * Steps a sprite through the atlas names that share a prefix. Start builds the name list; Update
 * turns elapsed real time into frame steps and has ShowFrame write each new name into the sprite.
 * The list is a snapshot, so after a direct write to namePrefix or a change of atlas
 * RebuildSpriteList must run again.
 */
#include "engine/ui/anim/UISpriteAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/ui/AtlasData.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/tween/RealTime.h"

#include <algorithm>

namespace engine {

void UISpriteAnimation::SetNamePrefix(const std::string& prefix) {
    namePrefix = prefix;
    RebuildSpriteList();
}

void UISpriteAnimation::RebuildSpriteList() {
    sprite = gameObject().GetComponent<UISprite>();
    spriteNames.clear();
    UISprite* s = sprite.get();
    if (!s) return;
    if (const AtlasData* atlas = AtlasData::Find(s->atlas)) spriteNames = atlas->SpriteNamesWithPrefix(namePrefix);
}

void UISpriteAnimation::ResetToBeginning() {
    active = true;
    frameIndex = 0;
    delta = 0;
    if (!spriteNames.empty()) ShowFrame();
}

void UISpriteAnimation::ShowFrame() {
    UISprite* s = sprite.get();
    if (!s || frameIndex < 0 || frameIndex >= frames()) return;
    s->spriteName = spriteNames[static_cast<std::size_t>(frameIndex)];
    if (snap) s->MakePixelPerfect();
}

void UISpriteAnimation::Start() { RebuildSpriteList(); }

void UISpriteAnimation::Update() {
    if (!active || spriteNames.size() < 2 || framesPerSecond <= 0) return;
    // A long stall (a debugger, a slow load) costs at most a second of frames.
    delta += static_cast<float>(std::min(1.0, RealTime::deltaTime()));
    const float rate = 1.0f / static_cast<float>(framesPerSecond);
    WeakRef<UISpriteAnimation> self(this);
    // At 10 frames a second a delta of 0.25 s advances two frames and leaves about 0.05 s for the
    // next update.
    while (active && delta >= rate) {
        delta -= rate;
        if (++frameIndex >= frames()) {
            frameIndex = 0;
            // Set before the callback, so onFinished can restart the animation. If it stays false,
            // the last frame remains on screen although frameIndex is already 0.
            active = loop;
            if (onFinished) {
                auto finished = onFinished;  // the action may replace itself
                finished();
                // The callback may have destroyed this component, so no member may be touched
                // before this test.
                if (!self) return;
            }
        }
        if (active) ShowFrame();
    }
}

}  // namespace engine
