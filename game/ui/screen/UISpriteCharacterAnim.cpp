/*
 * Plays a frame animation in runs separated by rests. Update raises timer until the rest is over,
 * then advances frameIndex up to _MaxCount, where it returns to _CurrentIndex and zeroes timer for
 * the next rest. The rest counts engine::Time, while the frames count engine::RealTime, capped at
 * one second per update.
 */
#include "game/ui/screen/UISpriteCharacterAnim.h"

#include "engine/core/Time.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/tween/RealTime.h"

#include <algorithm>
#include <string>

void UISpriteCharacterAnim::Start() {
    RebuildSpriteList();
    frameIndex = _CurrentIndex;
    framesPerSecond = _FrameRate;
}

void UISpriteCharacterAnim::Update() {
    if (timer > _IntervalTime) {
        active = true;
    } else {
        active = false;
        timer += static_cast<float>(engine::Time::deltaTime());
        return;
    }
    if (spriteNames.size() < 2 || framesPerSecond < 1) return;
    delta += static_cast<float>(std::min(1.0, engine::RealTime::deltaTime()));
    const float step = 1.0f / static_cast<float>(framesPerSecond);
    // The finished action may destroy this component, so the reference is tested before any member
    // is used again.
    engine::WeakRef<UISpriteCharacterAnim> self(this);
    // At 10 frames a second the step is 0.1, so a delta of 0.25 advances two frames and leaves
    // about 0.05.
    while (delta > step) {
        delta = step > 0 ? delta - step : 0;
        ++frameIndex;
        if (frameIndex >= _MaxCount) {
            timer = 0;
            frameIndex = _CurrentIndex;
            // With loop off, the sprite keeps the last frame drawn instead of going back to
            // _CurrentIndex.
            active = loop;
            if (onFinished) {
                auto finished = onFinished;  // the action may replace itself
                finished();
                if (!self) return;
            }
        }
        if (active) {
            if (engine::UISprite* s = sprite.get()) {
                s->spriteName = std::to_string(frameIndex);
                if (snap) s->MakePixelPerfect();
            }
        }
    }
}
