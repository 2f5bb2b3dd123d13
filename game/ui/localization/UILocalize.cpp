/*
 * Keeps localized labels in a shared registry from Awake to OnDestroy, where All() finds them for
 * re-texting. Set stores key, fallback and arguments on the label's component, adding one if
 * needed, and OnLocalize turns them into text. ShowNotYet swaps the words through Set, after
 * saving the label's own.
 */
#include "game/ui/localization/UILocalize.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/widgets/UIInput.h"
#include "game/ui/localization/Localization.h"
#include "game/ui/localization/TextKey.h"

#include <algorithm>

namespace {

std::vector<UILocalize*>& Registry() {
    static std::vector<UILocalize*> all;
    return all;
}

}  // namespace

const std::vector<UILocalize*>& UILocalize::All() { return Registry(); }

void UILocalize::Awake() {
    Registry().push_back(this);
    OnLocalize();
}

void UILocalize::OnDestroy() { std::erase(Registry(), this); }

void UILocalize::OnLocalize() {
    if (key.empty()) return;
    if (!Localization::Exists(key) && fallback.empty()) return;
    const std::string text = Localization::Format(key, fallback, args);
    if (auto* input = gameObject().GetComponent<engine::UIInput>()) {
        input->SetDefaultText(text);
        return;
    }
    if (auto* label = gameObject().GetComponent<engine::UILabel>()) label->text = text;
}

void UILocalize::Set(engine::UILabel& label, const std::string& key, const std::string& fallback, std::vector<std::string> args) {
    auto* localize = label.gameObject().GetComponent<UILocalize>();
    if (!localize) localize = &label.gameObject().AddComponent<UILocalize>();
    localize->key = key;
    localize->fallback = fallback;
    localize->args = std::move(args);
    // Needed even for a new component, whose key was still empty when it was added.
    localize->OnLocalize();
}

void UILocalize::ShowNotYet(engine::UILabel& label, bool notYet) {
    auto* localize = label.gameObject().GetComponent<UILocalize>();
    if (!localize) localize = &label.gameObject().AddComponent<UILocalize>();
    // Without this check a second call with true would save the "Not yet" key as the label's own.
    if (notYet == localize->notYetShown) return;
    localize->notYetShown = notYet;
    if (notYet) {
        localize->ownKey = localize->key;
        // A label without a key, say "Claim", saves an empty ownKey and "Claim" as ownFallback;
        // the empty key later selects the branch that restores plain text.
        localize->ownFallback = localize->key.empty() ? label.text : localize->fallback;
        localize->ownArgs = localize->args;
        Set(label, TextKey::NotYet, "Not yet");
    } else if (!localize->ownKey.empty()) {
        Set(label, localize->ownKey, localize->ownFallback, localize->ownArgs);
    } else {
        // The words were the label's own text, not the table's.
        localize->key.clear();
        localize->args.clear();
        label.text = localize->ownFallback;
    }
}
