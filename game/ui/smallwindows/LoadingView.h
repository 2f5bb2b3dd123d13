#pragma once
// The start-up loading screen: fills its bar over `loadingTime` seconds of game time, then, once,
// starts the background music, opens the main view and closes itself.
#include "game/ui/base/WindowBase.h"

namespace engine {
class UISprite;
}

class LoadingView : public WindowBase {
public:
    // Name of the filled bar sprite in the template.
    static constexpr const char* BAR = "LoadingBar";
    // From this share of the time on, the bar already shows full.
    static constexpr float FULL_SHOWN_FROM = 0.98f;

    // The filled bar (found by name when the window is created).
    engine::UISprite* loadingBar = nullptr;
    // Seconds of loading so far.
    float currentValue = 0;
    // Seconds the loading takes (template setting "loadingTime").
    float loadingTime = 3;
    // The end of loading has been handled.
    bool _progressLoadEnd = false;

    void OnCreatWindow() override;
    void OnWindowUpdate() override;

private:
    void SetBar(float amount);
    void LoadEnd();
};
