/*
 * Wires the confirm button to close the window when it is shown.
 */
#include "game/ui/smallwindows/WarningView.h"

#include "game/ui/facade/GameUIUtils.h"

void WarningView::OnShowWindow(ContextPtr) {
    BindClick(CONFIRM_BUTTON, [] { GameUIUtils::CloseWindow(WindowID::WarningView); });
}
