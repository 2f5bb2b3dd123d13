/*
 * Turns a list of tween models into running tween components and reports the end of each. A
 * model's place in its list becomes the index that selects its entry in `callbacks`. When a tween
 * finishes, the shared CloseAnimFinish actions run first, then the entry for its index, and then
 * the tween is removed. Open and close lists take the same path, so both use the same indices and
 * the same actions.
 */
#include "game/ui/base/WindowAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIWidget.h"
#include "engine/ui/tween/TweenAlpha.h"
#include "engine/ui/tween/TweenPosition.h"
#include "engine/ui/tween/TweenRotation.h"
#include "engine/ui/tween/TweenScale.h"

void WindowAnimation::PlayOpenWindowAnim(const std::vector<WindowAnimModel>& animModels) {
    for (std::size_t i = 0; i < animModels.size(); ++i) StartModel(animModels[i], static_cast<int>(i));
}

void WindowAnimation::CloseAnimFinishCallBack(Action callback) {
    if (callback) CloseAnimFinish.push_back(std::move(callback));
}

void WindowAnimation::StartModel(const WindowAnimModel& model, int index) {
    engine::GameObject* target = model.tweenObj.get();
    // A model without a live object is skipped but still uses up its index: if model 1 of three
    // has none, the last one still reports as 2 and nothing is reported for 1.
    if (!target) return;
    engine::UITweener* tween = nullptr;
    switch (model.animType) {
        case TweenType::Alpha: {
            auto& alpha = target->AddComponent<engine::TweenAlpha>();
            // The start value is applied at once, so the object does not wait out startDelay in
            // its old look. An object without a widget still gets the tween.
            if (auto* widget = target->GetComponent<engine::UIWidget>()) widget->alpha = model.alphaFrom;
            alpha.from = model.alphaFrom;
            alpha.to = model.alphaTo;
            tween = &alpha;
            break;
        }
        case TweenType::Scale: {
            auto& scale = target->AddComponent<engine::TweenScale>();
            // Two-dimensional: the scale tween runs with z = 0.
            target->transform().localScale = {model.scaleFrom.x, model.scaleFrom.y, 0};
            scale.from = {model.scaleFrom.x, model.scaleFrom.y, 0};
            scale.to = {model.scaleTo.x, model.scaleTo.y, 0};
            tween = &scale;
            break;
        }
        case TweenType::Rotate: {
            auto& rotation = target->AddComponent<engine::TweenRotation>();
            target->transform().localEulerAngles = model.rotateFrom;
            rotation.from = model.rotateFrom;
            rotation.to = model.rotateTo;
            tween = &rotation;
            break;
        }
        case TweenType::Position: {
            auto& position = target->AddComponent<engine::TweenPosition>();
            target->transform().localPosition = model.positionFrom;
            position.from = model.positionFrom;
            position.to = model.positionTo;
            tween = &position;
            break;
        }
    }
    if (!tween) return;
    tween->duration = model.duration;
    tween->delay = model.startDelay;
    tween->animationCurve = model.curve;
    tween->enabled = false;
    // Both references are weak because the tween can outlast this component; the handler then does
    // nothing.
    engine::WeakRef<WindowAnimation> self(this);
    engine::WeakRef<engine::Component> tweenRef(tween);
    tween->AddOnFinished([self, index, tweenRef] {
        if (WindowAnimation* animation = self.get()) animation->OnTweenFinished(index, tweenRef.get());
    });
    tween->PlayForward();
}

// Runs once per finished tween, so a list of three models runs the CloseAnimFinish actions three
// times.
void WindowAnimation::OnTweenFinished(int index, engine::Component* tween) {
    // Copies: an action may add callbacks or destroy the window.
    const std::vector<Action> finish = CloseAnimFinish;
    for (const Action& action : finish) {
        if (action) action();
    }
    auto it = callbacks.find(index);
    if (it != callbacks.end() && it->second) {
        const Action callback = it->second;
        callback();
    }
    if (tween && !tween->isDestroyed()) engine::GameObject::Destroy(*tween);
}
