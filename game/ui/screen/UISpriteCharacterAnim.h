#pragma once
// The animated character: after a rest of `_IntervalTime` seconds it plays the sprites named
// `_CurrentIndex` + 1 .. `_MaxCount` - 1 at `_FrameRate` frames a second, shows `_CurrentIndex`
// again (when looping), rests, and repeats. Sprites are named by their frame numbers.
#include "engine/ui/anim/UISpriteAnimation.h"

class UISpriteCharacterAnim : public engine::UISpriteAnimation {
public:
    // Frame index at which a run ends.
    int _MaxCount = 0;
    int _FrameRate = 10;
    // First frame, and the frame shown at rest.
    int _CurrentIndex = 1;
    // Rest between runs, in seconds.
    float _IntervalTime = 4;
    // Rest time accumulated.
    float timer = 0;

    int currentFrame() const { return frameIndex; }

protected:
    void Start() override;
    void Update() override;
};
