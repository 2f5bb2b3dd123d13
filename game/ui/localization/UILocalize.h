#pragma once
// Gives the label on its object the text of `key` in the current language, and again whenever
// the language changes. Template: { "type": "UILocalize", "key": "Assets/Resources/Window/..." }.
#include "engine/core/Component.h"

#include <string>
#include <vector>

class UILocalize : public engine::Component {
public:
    std::string key;

    // Re-texts the label now (a key the table does not know leaves the label as it is).
    void OnLocalize();
    // Every live localized label.
    static const std::vector<UILocalize*>& All();

protected:
    void Awake() override;
    void OnDestroy() override;
};
