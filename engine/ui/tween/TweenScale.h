#pragma once
// Scales its object from `from` to `to` (local scale).
#include "engine/core/Vector3.h"
#include "engine/ui/tween/UITweener.h"

namespace engine {

class TweenScale : public UITweener {
public:
    bool moves() const override { return true; }
    Vector3 from = Vector3::One();
    Vector3 to = Vector3::One();

    Vector3 value() const { return transform().localScale; }
    void SetValue(const Vector3& scale) { transform().localScale = scale; }

    void SetStartToCurrentValue() override { from = value(); }
    void SetEndToCurrentValue() override { to = value(); }

    // Tweens `object` from its scale to `scale` over `duration` seconds.
    static TweenScale& Begin(GameObject& object, float duration, const Vector3& scale);

protected:
    void OnUpdate(float factor, bool isFinished) override;
};

}  // namespace engine
