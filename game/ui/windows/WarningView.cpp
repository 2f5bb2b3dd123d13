/*
 * Hooks the confirm button up to closing the window.
 */
#include "game/ui/windows/WarningView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/widgets/UIButton.h"
#include "game/ui/facade/GameUIUtils.h"

void WarningView::OnShowWindow(ContextPtr) {
    engine::GameObject* object = FindObject(CONFIRM_BUTTON);
    auto* button = object ? object->GetComponent<engine::UIButton>() : nullptr;
    // A template without the object or its button component leaves the window unwired instead of
    // crashing.
    if (!button) return;
    button->onClick.push_back([] { GameUIUtils::CloseWindow(WindowID::WarningView); });
}
