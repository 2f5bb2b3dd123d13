#pragma once
// Fades its object from `from` to `to`: the panel's alpha when the object has a panel (so the
// whole group fades), otherwise the alpha of its widget. An object with neither is left alone.
#include "engine/core/Lifetime.h"
#include "engine/ui/tween/UITweener.h"

namespace engine {

class UIPanel;
class UIWidget;

class TweenAlpha : public UITweener {
public:
    float from = 1;
    float to = 1;

    // The alpha the tween drives (1 when there is nothing to fade).
    float value() const;
    void SetValue(float alpha);

    void SetStartToCurrentValue() override { from = value(); }
    void SetEndToCurrentValue() override { to = value(); }

    // Fades `object` from its alpha to `alpha` over `duration` seconds.
    static TweenAlpha& Begin(GameObject& object, float duration, float alpha);

protected:
    void OnUpdate(float factor, bool isFinished) override;

private:
    // Finds the panel or widget on first need; found again if it was destroyed.
    void Resolve() const;
    mutable WeakRef<UIPanel> panel_;
    mutable WeakRef<UIWidget> widget_;
};

}  // namespace engine
