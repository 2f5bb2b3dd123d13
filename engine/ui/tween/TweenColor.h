#pragma once
// Tints its object's widget from `from` to `to` (the colour, alpha channel included).
#include "engine/core/Lifetime.h"
#include "engine/ui/Color.h"
#include "engine/ui/tween/UITweener.h"

namespace engine {

class UIWidget;

class TweenColor : public UITweener {
public:
    Color from = Color::White();
    Color to = Color::White();

    // The widget's colour (white when there is no widget).
    Color value() const;
    void SetValue(const Color& color);

    void SetStartToCurrentValue() override { from = value(); }
    void SetEndToCurrentValue() override { to = value(); }

    // Tints `object` from its colour to `color` over `duration` seconds.
    static TweenColor& Begin(GameObject& object, float duration, const Color& color);

protected:
    void OnUpdate(float factor, bool isFinished) override;

private:
    UIWidget* Widget() const;
    mutable WeakRef<UIWidget> widget_;
};

}  // namespace engine
