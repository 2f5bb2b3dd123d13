/*
 * Blends two alpha values by the tween's factor and writes the result to a panel or widget.
 * Reading and writing both find their target through Resolve, which caches it in weak references.
 */
#include "engine/ui/tween/TweenAlpha.h"

#include "engine/ui/UIPanel.h"
#include "engine/ui/UIWidget.h"

namespace engine {

void TweenAlpha::Resolve() const {
    // A live cached widget is kept even if the object gains a panel later.
    if (panel_ || widget_) return;
    if (auto* p = gameObject().GetComponent<UIPanel>()) {
        panel_ = p;
    } else if (auto* w = gameObject().GetComponent<UIWidget>()) {
        widget_ = w;
    }
}

float TweenAlpha::value() const {
    Resolve();
    if (UIPanel* p = panel_.get()) return p->alpha;
    if (UIWidget* w = widget_.get()) return w->alpha;
    return 1;
}

void TweenAlpha::SetValue(float a) {
    Resolve();
    if (UIPanel* p = panel_.get()) {
        p->alpha = a;
    } else if (UIWidget* w = widget_.get()) {
        w->alpha = a;
    }
}

void TweenAlpha::OnUpdate(float f, bool) { SetValue(from * (1 - f) + to * f); }

TweenAlpha& TweenAlpha::Begin(GameObject& object, float duration, float alpha) {
    TweenAlpha& tween = BeginOn<TweenAlpha>(object, duration);
    tween.from = tween.value();
    tween.to = alpha;
    // With no time to run, the tween is sampled at its end right here and switched off.
    if (duration <= 0) {
        tween.Sample(1, true);
        tween.enabled = false;
    }
    return tween;
}

}  // namespace engine
