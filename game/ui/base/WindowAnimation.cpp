/*
 * Plays lists of window tweens by adding a fresh tween component to the target of each model.
 * StartModel puts the target in its starting state, hooks up the finish handler and starts the
 * tween; with reduced motion, StartQuickFade stands in for everything but alpha tweens. When a
 * tween ends, OnTweenFinished runs the shared actions, then the callback for its index, then
 * removes the tween.
 */
#include "game/ui/base/WindowAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIWidget.h"
#include "engine/ui/tween/Motion.h"
#include "engine/ui/tween/TweenAlpha.h"
#include "engine/ui/tween/TweenPosition.h"
#include "engine/ui/tween/TweenRotation.h"
#include "engine/ui/tween/TweenScale.h"

#include <algorithm>

void WindowAnimation::PlayOpenWindowAnim(const std::vector<WindowAnimModel>& animModels) {
    // The position in the list becomes the key into callbacks, so the first models of two
    // different lists both trigger callbacks[0].
    for (std::size_t i = 0; i < animModels.size(); ++i) StartModel(animModels[i], static_cast<int>(i));
}

void WindowAnimation::CloseAnimFinishCallBack(Action callback) {
    if (callback) CloseAnimFinish.push_back(std::move(callback));
}

void WindowAnimation::StartModel(const WindowAnimModel& model, int index) {
    engine::GameObject* target = model.tweenObj.get();
    // A model whose object is gone starts no tween, so no finish action runs on its behalf.
    if (!target) return;
    engine::UITweener* tween = nullptr;
    if (engine::Motion::reduced() && model.animType != TweenType::Alpha) {
        tween = &StartQuickFade(*target, model);
    } else switch (model.animType) {
        case TweenType::Alpha: {
            auto& alpha = target->AddComponent<engine::TweenAlpha>();
            // The start value is applied now because the tween may first sit through startDelay,
            // and the object would show its old alpha until then. The other kinds do the same with
            // their own property.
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
    // A quick fade keeps the short duration and zero delay it was given; only tweens built from
    // the model take its timing and curve.
    if (!engine::Motion::reduced() || model.animType == TweenType::Alpha) {
        tween->duration = model.duration;
        tween->delay = model.startDelay;
        tween->animationCurve = model.curve;
    }
    tween->enabled = false;
    // Weak references, because the window or the tween may be gone by the time the finish action
    // runs.
    engine::WeakRef<WindowAnimation> self(this);
    engine::WeakRef<engine::Component> tweenRef(tween);
    tween->AddOnFinished([self, index, tweenRef] {
        if (WindowAnimation* animation = self.get()) animation->OnTweenFinished(index, tweenRef.get());
    });
    // Started last, with timing and finish action already in place.
    tween->PlayForward();
}

engine::UITweener& WindowAnimation::StartQuickFade(engine::GameObject& target, const WindowAnimModel& model) {
    // The object takes its final place at once; a window that grows into view fades in instead.
    switch (model.animType) {
        case TweenType::Scale: target.transform().localScale = {model.scaleTo.x, model.scaleTo.y, 0}; break;
        case TweenType::Rotate: target.transform().localEulerAngles = model.rotateTo; break;
        case TweenType::Position: target.transform().localPosition = model.positionTo; break;
        case TweenType::Alpha: break;
    }
    // Towards full: a fade cut short by an earlier close must not leave the window faint.
    auto* widget = target.GetComponent<engine::UIWidget>();
    // Growing from 0.8 to 1 fades in from 0. Shrinking from 1 to 0.8, like a turn or a move, runs
    // from 1 to 1: nothing visibly fades, but the tween still finishes and so still triggers the
    // finish actions.
    const bool appears = model.animType == TweenType::Scale && model.scaleTo.x >= model.scaleFrom.x;
    auto& fade = target.AddComponent<engine::TweenAlpha>();
    fade.from = appears ? 0.0f : 1.0f;
    fade.to = 1.0f;
    if (widget) widget->alpha = fade.from;
    fade.duration = std::min(model.duration, engine::Motion::kQuickSeconds);
    fade.delay = 0;
    return fade;
}

// CloseAnimFinish is not emptied here, so a list of three tweens runs each action three times.
void WindowAnimation::OnTweenFinished(int index, engine::Component* tween) {
    // Copies: an action may add callbacks or destroy the window.
    const std::vector<Action> finish = CloseAnimFinish;
    for (const Action& action : finish) {
        if (action) action();
    }
    auto it = callbacks.find(index);
    if (it != callbacks.end() && it->second) {
        // Copied so that the callback may replace or erase its own map entry while running.
        const Action callback = it->second;
        callback();
    }
    // An action above may already have destroyed the tween.
    if (tween && !tween->isDestroyed()) engine::GameObject::Destroy(*tween);
}
