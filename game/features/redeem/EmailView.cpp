/*
 * Takes an address from the text field, checks it and stores it. The field's change callback keeps
 * emailStr up to date, and the save button and the field's submit both run OnSaveClick, which
 * reads that copy.
 */
#include "game/features/redeem/EmailView.h"

#include "engine/ui/widgets/UIInput.h"
#include "game/core/utils/EmailFormat.h"
#include "game/persistence/LocalPrefsManager.h"
#include "game/ui/facade/GameUIUtils.h"
#include "game/ui/smallwindows/HintHelper.h"
#include "game/ui/smallwindows/HintStr.h"

void EmailView::OnShowWindow(ContextPtr) {
    // Starts each showing empty, so an address left from an earlier one cannot be saved without
    // new typing.
    emailStr.clear();
    engine::WeakRef<EmailView> self(this);
    if (auto* input = FindPart<engine::UIInput>(INPUT)) {
        input->onChange.push_back([self](const std::string& value) {
            if (EmailView* view = self.get()) view->emailStr = value;
        });
        input->onSubmit.push_back([self](const std::string&) {
            if (EmailView* view = self.get()) view->OnSaveClick();
        });
    }
    BindClick(SAVE_BUTTON, [self] {
        if (EmailView* view = self.get()) view->OnSaveClick();
    });
    BindClick(CLOSE_BUTTON, [] { GameUIUtils::CloseWindow(WindowID::EmailView); });
}

void EmailView::OnSaveClick() {
    if (!EmailFormat::IsValid(emailStr)) {
        HintHelper::ShowHintView(HintStr::EmailInvalid);
        return;
    }
    LocalPrefsManager::Instance().SetEmailAddress(emailStr);
    // A field that still has the focus gives it up before its window closes.
    if (auto* input = FindPart<engine::UIInput>(INPUT); input && input->isSelected()) engine::UIEventSystem::Select(nullptr);
    GameUIUtils::CloseWindow(WindowID::EmailView);
}
