#pragma once
// A one-line text field. Tapping it selects it (keyboard text then goes to it); tapping
// elsewhere deselects it. Typed text is shown in the target label, literally (no colour
// markup); an empty, unselected field shows the placeholder. Backspace removes the last
// character, Enter submits and deselects, Escape deselects.
#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/ui/Color.h"
#include "engine/ui/UIEventSystem.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class UILabel;

class UIInput : public Component, public ITextHandler {
public:
    enum class InputType { Standard, Email };

    // The label showing the text; none: a label on this object or below it.
    WeakRef<UILabel> label;
    // Where the label is when a template names it (its components wake after the loaders run).
    WeakRef<GameObject> labelObject;
    // Shown while the field is empty and not selected; empty: the label's text as laid out.
    std::string defaultText;
    // Most characters (UTF-8 code points) the value may hold; 0: no limit.
    int characterLimit = 0;
    // Email: spaces and characters outside printable ASCII are refused.
    InputType inputType = InputType::Standard;
    // Colour of the label while it shows the value (none: the label's own colour).
    std::optional<Color> activeTextColor;
    // Blink a caret after the text while selected.
    bool caretBlink = true;
    // Run with the new value whenever it changes.
    std::vector<std::function<void(const std::string& value)>> onChange;
    // Run with the value when Enter is pressed.
    std::vector<std::function<void(const std::string& value)>> onSubmit;

    const std::string& value() const { return value_; }
    // Changes the placeholder; an empty, unselected field shows it at once.
    void SetDefaultText(const std::string& text);
    // Sets the text (cut to the limit and filtered by type); onChange runs if it changed.
    void SetValue(const std::string& text);
    bool isSelected() const;
    // Runs the submit callbacks with the current value.
    void Submit();
    // The input whose callbacks are running, or none.
    static UIInput* current();

    void OnText(const std::string& utf8) override;
    void OnKey(int key) override;
    void OnSelect(bool selected) override;

protected:
    void Awake() override { awake_ = true; }
    void Start() override;
    void Update() override;

private:
    UILabel* Label();
    std::string Filter(const std::string& text) const;
    void Notify(const std::vector<std::function<void(const std::string&)>>& callbacks);
    void Refresh();

    std::string value_;
    bool selected_ = false;
    bool caretVisible_ = false;
    double caretTime_ = 0;
    std::optional<Color> placeholderColor_;
    bool bound_ = false;
    bool awake_ = false;  // loaders configure it before it is attached
};

}  // namespace engine
