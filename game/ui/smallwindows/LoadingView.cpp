/*
 * Sums frame time into `currentValue` on window updates and draws its share of `loadingTime` on
 * the bar. When the time is up LoadEnd hands over to the main view, and `_progressLoadEnd` turns
 * later updates into no-ops.
 */
#include "game/ui/smallwindows/LoadingView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/UISprite.h"
#include "game/runtime/sound/SoundManager.h"
#include "game/ui/facade/GameUIUtils.h"

void LoadingView::OnCreatWindow() {
    if (engine::GameObject* object = FindObject(BAR)) loadingBar = object->GetComponent<engine::UISprite>();
    SetBar(0);
}

void LoadingView::OnWindowUpdate() {
    if (_progressLoadEnd) return;
    currentValue += static_cast<float>(engine::Time::deltaTime());
    if (currentValue < loadingTime) {
        const float ratio = currentValue / loadingTime;
        // With 3 seconds to load, the bar jumps to full at about 2.94, while LoadEnd still waits
        // for 3.
        SetBar(ratio >= FULL_SHOWN_FROM ? 1.0f : ratio);
        return;
    }
    SetBar(1);
    LoadEnd();
}

void LoadingView::SetBar(float amount) {
    if (loadingBar) loadingBar->fillAmount = amount;
}

void LoadingView::LoadEnd() {
    _progressLoadEnd = true;
    SoundManager::Instance().PlayBackGroudMusic();
    GameUIUtils::ShowWindow(WindowID::MainView);
    if (GameUIUtils::HasShowWindow(WindowID::Loading)) GameUIUtils::CloseWindow(WindowID::Loading);
}
