/*
 * Blends local Euler angles linearly by the factor the base class has eased.
 */
#include "engine/ui/tween/TweenRotation.h"

namespace engine {

void TweenRotation::OnUpdate(float f, bool) { SetValue(from * (1 - f) + to * f); }

TweenRotation& TweenRotation::Begin(GameObject& object, float duration, const Vector3& euler) {
    TweenRotation& tween = BeginOn<TweenRotation>(object, duration);
    tween.from = tween.value();
    tween.to = euler;
    // With no duration the end angles apply before returning, and no finish callback runs.
    if (duration <= 0) {
        tween.Sample(1, true);
        tween.enabled = false;
    }
    return tween;
}

}  // namespace engine
