/*
 * Blends two colours channel by channel and writes the result to the object's widget, which
 * reading and writing both reach through a cached weak reference.
 */
#include "engine/ui/tween/TweenColor.h"

#include "engine/ui/UIWidget.h"

namespace engine {

UIWidget* TweenColor::Widget() const {
    // The lookup repeats while the reference is empty, so a widget added later or replacing a
    // destroyed one is picked up.
    if (!widget_) widget_ = gameObject().GetComponent<UIWidget>();
    return widget_.get();
}

Color TweenColor::value() const {
    UIWidget* w = Widget();
    return w ? w->color : Color::White();
}

void TweenColor::SetValue(const Color& c) {
    if (UIWidget* w = Widget()) w->color = c;
}

void TweenColor::OnUpdate(float f, bool) {
    const float g = 1 - f;
    SetValue({from.r * g + to.r * f, from.g * g + to.g * f, from.b * g + to.b * f, from.a * g + to.a * f});
}

TweenColor& TweenColor::Begin(GameObject& object, float duration, const Color& color) {
    TweenColor& tween = BeginOn<TweenColor>(object, duration);
    tween.from = tween.value();
    tween.to = color;
    if (duration <= 0) {
        tween.Sample(1, true);
        tween.enabled = false;
    }
    return tween;
}

}  // namespace engine
