#pragma once
// Turns its object from `from` to `to` (local Euler angles in degrees). The angles are
// interpolated one by one, so a tween from 0 to 1080 turns three full times.
#include "engine/core/Vector3.h"
#include "engine/ui/tween/UITweener.h"

namespace engine {

class TweenRotation : public UITweener {
public:
    bool moves() const override { return true; }
    Vector3 from;
    Vector3 to;

    Vector3 value() const { return transform().localEulerAngles; }
    void SetValue(const Vector3& euler) { transform().localEulerAngles = euler; }

    void SetStartToCurrentValue() override { from = value(); }
    void SetEndToCurrentValue() override { to = value(); }

    // Turns `object` from its angles to `euler` over `duration` seconds.
    static TweenRotation& Begin(GameObject& object, float duration, const Vector3& euler);

protected:
    void OnUpdate(float factor, bool isFinished) override;
};

}  // namespace engine
