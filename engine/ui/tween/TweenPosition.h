#pragma once
// Moves its object from `from` to `to`: local position, or world position with `worldSpace`.
#include "engine/core/Vector3.h"
#include "engine/ui/tween/UITweener.h"

namespace engine {

class TweenPosition : public UITweener {
public:
    bool moves() const override { return true; }
    Vector3 from;
    Vector3 to;
    bool worldSpace = false;

    // The position the tween drives (local, or world with `worldSpace`).
    Vector3 value() const;
    void SetValue(const Vector3& position);

    void SetStartToCurrentValue() override { from = value(); }
    void SetEndToCurrentValue() override { to = value(); }

    // Tweens `object` from where it is to `position` (local) over `duration` seconds.
    static TweenPosition& Begin(GameObject& object, float duration, const Vector3& position, bool worldSpace = false);

protected:
    void OnUpdate(float factor, bool isFinished) override;
};

}  // namespace engine
