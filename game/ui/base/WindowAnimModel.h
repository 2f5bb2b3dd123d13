#pragma once
// One tween of a window's open or close animation, set in the window template.
#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Vector3.h"
#include "engine/ui/tween/AnimationCurve.h"
#include "game/ui/base/TweenType.h"

class WindowAnimModel {
public:
    // The object to animate.
    engine::WeakRef<engine::GameObject> tweenObj;
    TweenType animType = TweenType::Alpha;
    float startDelay = 0;
    float duration = 0;
    // Easing over 0..1.
    engine::AnimationCurve curve = engine::AnimationCurve::Linear();
    float alphaFrom = 0;
    float alphaTo = 1;
    engine::Vector3 scaleFrom{0, 0, 0};
    engine::Vector3 scaleTo{1, 1, 0};
    engine::Vector3 rotateFrom;
    engine::Vector3 rotateTo;
    engine::Vector3 positionFrom;
    engine::Vector3 positionTo;
};
