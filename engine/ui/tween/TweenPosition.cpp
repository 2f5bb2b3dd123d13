/*
 * Blends two positions by the tween's factor and writes the result in local or world space, as
 * worldSpace selects.
 */
#include "engine/ui/tween/TweenPosition.h"

namespace engine {

Vector3 TweenPosition::value() const { return worldSpace ? transform().position() : transform().localPosition; }

void TweenPosition::SetValue(const Vector3& position) {
    if (worldSpace) {
        transform().SetPosition(position);
    } else {
        transform().localPosition = position;
    }
}

// The factor is not clamped here: 1.2 between 0 and 100 gives 120.
void TweenPosition::OnUpdate(float f, bool) { SetValue(from * (1 - f) + to * f); }

TweenPosition& TweenPosition::Begin(GameObject& object, float duration, const Vector3& position, bool worldSpace) {
    TweenPosition& tween = BeginOn<TweenPosition>(object, duration);
    // Must come before value(), which uses it to choose the space that from is read in.
    tween.worldSpace = worldSpace;
    tween.from = tween.value();
    tween.to = position;
    if (duration <= 0) {
        tween.Sample(1, true);
        tween.enabled = false;
    }
    return tween;
}

}  // namespace engine
