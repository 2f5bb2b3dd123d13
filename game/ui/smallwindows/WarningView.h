#pragma once
// The clock warning, shown when the device clock is off from the server's by five minutes or
// more. Its one button closes it.
#include "game/ui/base/WindowBase.h"

class WarningView : public WindowBase {
public:
    // Name of the button object in the template.
    static constexpr const char* CONFIRM_BUTTON = "ConfirmBtn";

    void OnShowWindow(ContextPtr baseWindowContextData) override;
};
