/*
 * Blends local scale between two end points, with Begin starting from the object's present scale.
 */
#include "engine/ui/tween/TweenScale.h"

namespace engine {

void TweenScale::OnUpdate(float f, bool) { SetValue(from * (1 - f) + to * f); }

TweenScale& TweenScale::Begin(GameObject& object, float duration, const Vector3& scale) {
    TweenScale& tween = BeginOn<TweenScale>(object, duration);
    tween.from = tween.value();
    tween.to = scale;
    // Without a duration the end scale applies inside this call.
    if (duration <= 0) {
        tween.Sample(1, true);
        tween.enabled = false;
    }
    return tween;
}

}  // namespace engine
