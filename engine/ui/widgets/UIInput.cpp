/*
 * Keeps a filtered UTF-8 value and mirrors it into a label. Typed text, Backspace and code changes
 * all go through SetValue, which filters the whole new string, redraws and then notifies.
 * Selection arrives from the event system through OnSelect and decides between placeholder, plain
 * value and value with caret; Update only toggles that caret.
 */
#include "engine/ui/widgets/UIInput.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/UILabel.h"

namespace engine {
namespace {

constexpr double kCaretPeriod = 0.5;  // seconds on, seconds off

WeakRef<UIInput>& Current() {
    static WeakRef<UIInput> current;
    return current;
}

// Length of the UTF-8 sequence that starts with `lead` (1 for stray bytes).
std::size_t SequenceLength(unsigned char lead) {
    if (lead >= 0xF0 && lead < 0xF8) return 4;
    if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
    if (lead >= 0xC0) return 2;
    return 1;
}

}  // namespace

UIInput* UIInput::current() { return Current().get(); }

UILabel* UIInput::Label() {
    UILabel* l = label.get();
    // Searched for until a label is first found. Binding happens once, so Refresh can rely on
    // placeholderColor_ being set whenever this returns a label.
    if (!l && !bound_) {
        GameObject* holder = labelObject.get();
        l = holder ? holder->GetComponent<UILabel>() : gameObject().GetComponentInChildren<UILabel>();
        label = l;
    }
    if (l && !bound_) {
        // The label's own text and colour, as laid out, are the placeholder's.
        bound_ = true;
        if (defaultText.empty()) defaultText = l->text;
        placeholderColor_ = l->color;
    }
    return l;
}

void UIInput::Start() { Refresh(); }

void UIInput::SetDefaultText(const std::string& text) {
    defaultText = text;
    Refresh();
}

std::string UIInput::Filter(const std::string& text) const {
    std::string out;
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t n = SequenceLength(lead);
        if (i + n > text.size()) break;  // a cut-off sequence at the end
        const bool control = n == 1 && (lead < 0x20 || lead == 0x7F);
        const bool refusedByType = inputType == InputType::Email && (n > 1 || lead == ' ');
        if (!control && !refusedByType) {
            // Counts sequences, not bytes, and refused characters use up no room. With a limit of
            // 3, typing "d" after "abc" yields "abc" again, so SetValue sees no change and
            // onChange stays quiet.
            if (characterLimit > 0 && count >= static_cast<std::size_t>(characterLimit)) break;
            out.append(text, i, n);
            ++count;
        }
        i += n;
    }
    return out;
}

void UIInput::SetValue(const std::string& text) {
    const std::string filtered = Filter(text);
    if (filtered == value_) {
        Refresh();
        return;
    }
    value_ = filtered;
    Refresh();
    Notify(onChange);
}

bool UIInput::isSelected() const { return selected_ && UIEventSystem::selectedObject() == &gameObject(); }

void UIInput::Submit() { Notify(onSubmit); }

void UIInput::Notify(const std::vector<std::function<void(const std::string&)>>& callbacks) {
    // A callback may destroy this input, so the loop checks a weak reference and passes a copy of
    // the value. The previous current input is put back afterwards, which keeps nested
    // notifications right.
    WeakRef<UIInput> self(this);
    WeakRef<UIInput> before = Current();
    Current() = self;
    const auto copy = callbacks;
    const std::string value = value_;
    for (const auto& callback : copy) {
        if (!self) break;
        if (callback) callback(value);
    }
    Current() = before;
}

void UIInput::OnText(const std::string& utf8) {
    if (!selected_ || !isActiveAndEnabled()) return;
    SetValue(value_ + utf8);
}

void UIInput::OnKey(int key) {
    if (!selected_ || !isActiveAndEnabled()) return;
    if (key == UIEventSystem::KeyBackspace) {
        if (value_.empty()) return;
        // Steps back over continuation bytes to the start of the last character. For "aé" (61 C3
        // A9) end goes from 2 to 1 and "a" remains.
        std::size_t end = value_.size() - 1;
        while (end > 0 && (static_cast<unsigned char>(value_[end]) & 0xC0) == 0x80) --end;
        SetValue(value_.substr(0, end));
    } else if (key == UIEventSystem::KeyEnter) {
        WeakRef<GameObject> object(&gameObject());
        Submit();
        // A submit callback may have destroyed the field or selected another one; that newer
        // selection must not be cleared.
        if (object && UIEventSystem::selectedObject() == object.get()) UIEventSystem::Select(nullptr);
    } else if (key == UIEventSystem::KeyEscape) {
        UIEventSystem::Select(nullptr);
    }
}

void UIInput::OnSelect(bool selected) {
    selected_ = selected && isActiveAndEnabled();
    caretVisible_ = selected_;
    caretTime_ = Time::time();
    Refresh();
}

void UIInput::Update() {
    if (!selected_ || !caretBlink) return;
    // Even half-second spans show the caret: 0.7 s gives 1, hidden; 1.1 s gives 2, shown.
    const bool visible = static_cast<long long>((Time::time() - caretTime_) / kCaretPeriod) % 2 == 0;
    if (visible != caretVisible_) {
        caretVisible_ = visible;
        Refresh();
    }
}

void UIInput::Refresh() {
    // Before Awake the label is left alone; values set by then are drawn by Start.
    UILabel* l = awake_ ? Label() : nullptr;
    if (!l) return;
    if (value_.empty() && !selected_) {
        l->supportEncoding = true;
        l->text = defaultText;
        l->color = *placeholderColor_;
        return;
    }
    // What the player typed is shown as typed, brackets and all.
    l->supportEncoding = false;
    l->text = value_ + (selected_ && caretBlink && caretVisible_ ? "|" : "");
    l->color = activeTextColor.value_or(*placeholderColor_);
}

}  // namespace engine
