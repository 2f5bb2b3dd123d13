#pragma once
// Gives the label on its object the text of `key` in the current language, and again whenever
// the language changes. Template: { "type": "UILocalize", "key": "Assets/Resources/Window/..." }.
// On a text field's object it gives the field's placeholder instead, so typed text is kept.
// Code that builds a label's text from a format hands it over with Set(), so the label follows
// a language switch too.
#include "engine/core/Component.h"

#include <string>
#include <vector>

namespace engine {
class UILabel;
}

class UILocalize : public engine::Component {
public:
    std::string key;
    // Put into "{0}", "{1}", ... of the text.
    std::vector<std::string> args;
    // The text when the table does not know the key; empty: the label keeps its text.
    std::string fallback;

    // Re-texts the label now.
    void OnLocalize();
    // Every live localized label.
    static const std::vector<UILocalize*>& All();
    // Gives `label` the text of `key` (else `fallback`) with `args`, now and after every
    // language switch.
    static void Set(engine::UILabel& label, const std::string& key, const std::string& fallback,
                    std::vector<std::string> args = {});
    // A greyed button's words: "Not yet" while `notYet`, its own words again after; the grey
    // alone would not tell every player that the button waits.
    static void ShowNotYet(engine::UILabel& label, bool notYet);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // The label's own text while it says "Not yet".
    bool notYetShown = false;
    std::string ownKey, ownFallback;
    std::vector<std::string> ownArgs;
};
