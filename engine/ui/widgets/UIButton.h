#pragma once
// A tappable button: shows its state (normal, hover, pressed, disabled) through the colour or
// sprite of a target widget, optionally shrinks while held, and runs its click callbacks on a
// tap. A disabled button still takes the touch (nothing behind it reacts) but does not click.
#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Vector3.h"
#include "engine/ui/Color.h"
#include "engine/ui/UIEventSystem.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class UIButton : public Component, public IPointerHandler {
public:
    enum class State { Normal, Hover, Pressed, Disabled };

    // The object whose widget shows the state; none: this object.
    WeakRef<GameObject> tweenTarget;
    Color hover = Color::FromBytes(225, 200, 150);
    Color pressed = Color::FromBytes(183, 163, 123);
    Color disabledColor = Color::FromBytes(128, 128, 128);
    // Sprite names per state for a sprite target; empty: keep the normal sprite.
    std::string normalSprite, hoverSprite, pressedSprite, disabledSprite;
    // Scale of the target while pressed (1: no feedback).
    float pressScale = 1;
    // Callbacks run in order on a tap of an enabled button.
    std::vector<std::function<void()>> onClick;

    bool isEnabled() const { return isEnabled_; }
    void SetEnabled(bool enabled);
    // A disabled button takes no focus: pressing it would do nothing.
    bool TakesFocus() const override { return isEnabled_; }
    State state() const { return state_; }
    // The normal colour of the target (taken from its widget when the button first acts).
    Color defaultColor() const { return defaultColor_.value_or(Color::White()); }
    // Makes `color` the target's normal colour (and shows it when the button is normal).
    void SetDefaultColor(const Color& color);
    // The button whose callbacks are running, or none.
    static UIButton* current();

    void OnPress(bool down) override;
    void OnClick() override;
    void OnHover(bool over) override;

protected:
    void Awake() override { awake_ = true; }
    void Start() override;

private:
    GameObject& Target() const;
    void Capture();
    void SetState(State state);
    void Apply();

    bool isEnabled_ = true;
    bool hovered_ = false;
    bool down_ = false;
    State state_ = State::Normal;
    std::optional<Color> defaultColor_;
    std::string defaultSprite_;
    Vector3 defaultScale_ = Vector3::One();
    bool captured_ = false;
    bool awake_ = false;  // loaders configure it before it is attached
};

}  // namespace engine
