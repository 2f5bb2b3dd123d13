#pragma once
// A tappable part of the ad overlay (the close button, the ad itself): runs its callback on a tap.
#include "engine/core/Component.h"
#include "engine/ui/UIEventSystem.h"

#include <functional>

namespace engine {

class AdOverlayButton : public Component, public IPointerHandler {
public:
    std::function<void()> onClick;

    // The button of `object`, added when it has none.
    static AdOverlayButton& Get(GameObject& object);

    void OnClick() override;
    bool TakesFocus() const override { return true; }
};

}  // namespace engine
