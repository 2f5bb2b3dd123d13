#pragma once
// Stretches its widget once, when it wakes, so a background laid out for 1080 x 1920 covers
// a screen of another shape: taller screens get a taller widget, wider ones a wider widget.
// Placed on objects in templates.
#include "engine/core/Component.h"

class ScreenAdpater : public engine::Component {
public:
    float originWidth = 1080;
    float originHeight = 1920;
    // originHeight / originWidth, computed when the component wakes.
    float originRatio = 0;

protected:
    void Awake() override;
};
