#pragma once
// Stretches its widget once, when it wakes, to cover a screen of another shape than
// 1080 x 1920 (the same rule as ScreenAdpater). Every window's "Mask" object gets one.
#include "engine/core/Component.h"

class FullScreenTransform : public engine::Component {
public:
    float originWidth = 1080;
    float originHeight = 1920;
    // originHeight / originWidth, computed when the component wakes.
    float originRatio = 0;

protected:
    void Awake() override;
};
