/*
 * Turns pointer events into one of four states and paints that state on the colour, sprite and
 * scale of a target object. Capture must come before SetState, because Apply draws nothing until
 * the target's normal look has been recorded. Clicks leave the state alone and run the callbacks
 * while a shared reference names this button.
 */
#include "engine/ui/widgets/UIButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"

namespace engine {
namespace {
WeakRef<UIButton>& Current() {
    static WeakRef<UIButton> current;
    return current;
}
}  // namespace

UIButton* UIButton::current() { return Current().get(); }

GameObject& UIButton::Target() const {
    GameObject* target = tweenTarget.get();
    return target ? *target : gameObject();
}

// Runs once: a later reading could take a hover or pressed look for the normal one.
void UIButton::Capture() {
    if (captured_) return;
    captured_ = true;
    GameObject& target = Target();
    if (auto* w = target.GetComponent<UIWidget>(); w && !defaultColor_) defaultColor_ = w->color;
    if (auto* s = target.GetComponent<UISprite>()) defaultSprite_ = normalSprite.empty() ? s->spriteName : normalSprite;
    defaultScale_ = target.transform().localScale;
}

void UIButton::Start() {
    Capture();
    SetState(isEnabled_ ? State::Normal : State::Disabled);
}

void UIButton::SetEnabled(bool value) {
    if (isEnabled_ == value && captured_) return;
    isEnabled_ = value;
    // Before Awake only the flag is stored; Start shows the matching state.
    if (!awake_) return;
    Capture();
    down_ = false;
    SetState(value ? (hovered_ ? State::Hover : State::Normal) : State::Disabled);
}

void UIButton::SetDefaultColor(const Color& color) {
    Capture();
    defaultColor_ = color;
    Apply();
}

void UIButton::OnPress(bool isDown) {
    if (!isActiveAndEnabled() || !isEnabled_) return;
    Capture();
    down_ = isDown;
    if (isDown) {
        SetState(State::Pressed);
    } else {
        hovered_ = UIEventSystem::hoveredObject() == &gameObject();
        SetState(hovered_ ? State::Hover : State::Normal);
    }
}

void UIButton::OnHover(bool over) {
    // Recorded even while the button is held or disabled, so that SetEnabled can return to the
    // right state.
    hovered_ = over;
    if (!isActiveAndEnabled() || !isEnabled_ || down_) return;
    Capture();
    SetState(over ? State::Hover : State::Normal);
}

void UIButton::OnClick() {
    if (!isActiveAndEnabled() || !isEnabled_) return;
    WeakRef<UIButton> self(this);
    // A callback may click another button, so the outer one is put back afterwards.
    WeakRef<UIButton> before = Current();
    Current() = self;
    // Copy: a callback may change the list (a window rebinding its buttons).
    const auto callbacks = onClick;
    for (const auto& callback : callbacks) {
        // A callback may destroy this button; the rest are then skipped.
        if (!self) break;
        if (callback) callback();
    }
    Current() = before;
}

void UIButton::SetState(State s) {
    state_ = s;
    Apply();
}

void UIButton::Apply() {
    if (!captured_) return;
    GameObject& target = Target();
    if (auto* w = target.GetComponent<UIWidget>()) {
        const Color normal = defaultColor_.value_or(w->color);
        switch (state_) {
            case State::Normal: w->color = normal; break;
            case State::Hover: w->color = hover; break;
            case State::Pressed: w->color = pressed; break;
            case State::Disabled: w->color = disabledColor; break;
        }
    }
    if (auto* s = target.GetComponent<UISprite>()) {
        // A state without its own sprite falls back to the normal one, and if that is empty too
        // the sprite stays unchanged.
        const std::string* name = &defaultSprite_;
        if (state_ == State::Hover && !hoverSprite.empty()) name = &hoverSprite;
        if (state_ == State::Pressed && !pressedSprite.empty()) name = &pressedSprite;
        if (state_ == State::Disabled && !disabledSprite.empty()) name = &disabledSprite;
        if (!name->empty()) s->spriteName = *name;
    }
    if (pressScale != 1) {
        // Scales the captured size, not the current one, so repeated presses do not add up.
        target.transform().localScale = state_ == State::Pressed ? defaultScale_ * pressScale : defaultScale_;
    }
}

}  // namespace engine
