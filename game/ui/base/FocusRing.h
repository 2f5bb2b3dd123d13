#pragma once
// The ring around what the keyboard's focus is on: drawn above every window, sized to the
// focused object's touch area, hidden while nothing reachable has the focus (mouse play).
#include "engine/core/Component.h"

namespace engine {
class UISprite;
}

class FocusRing : public engine::Component {
public:
    static constexpr const char* SpriteName = "FocusRing";
    // Drawn above every window; a playing video's overlay stays on top of it.
    static constexpr int SortingOrder = 29999;
    // How far the ring stands outside the touch area, in UI units.
    static constexpr int Margin = 8;

    // Creates the ring, a root object of its own that outlives scene loads, on the UI root's
    // layer (once; later calls return the first).
    static FocusRing& Ensure(const engine::GameObject& uiRoot);

    bool IsShown() const;
    void Update() override;

private:
    engine::UISprite* sprite_ = nullptr;
};
