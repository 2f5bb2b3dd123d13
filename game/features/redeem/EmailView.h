#pragma once
// The e-mail window: one text field (e-mail type), save and close. Save stores the address as
// typed when it is valid, and closes; otherwise a hint asks for a valid one.
#include "game/ui/base/WindowBase.h"

#include <string>

class EmailView : public WindowBase {
public:
    static constexpr const char* INPUT = "EmailInput";
    static constexpr const char* SAVE_BUTTON = "SaveBtn";
    static constexpr const char* CLOSE_BUTTON = "CloseBtn";

    std::string emailStr;

    void OnShowWindow(ContextPtr baseWindowContextData) override;
    void OnSaveClick();
};
