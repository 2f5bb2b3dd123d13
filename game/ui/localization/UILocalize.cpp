#include "game/ui/localization/UILocalize.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UILabel.h"
#include "game/ui/localization/Localization.h"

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
    if (key.empty() || !Localization::Exists(key)) return;
    if (auto* label = gameObject().GetComponent<engine::UILabel>()) label->text = Localization::Get(key);
}
