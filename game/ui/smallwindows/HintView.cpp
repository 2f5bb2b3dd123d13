#include "game/ui/smallwindows/HintView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/BoxCollider.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/widgets/UIButton.h"
#include "game/runtime/access/AccessSettings.h"
#include "game/ui/facade/GameUIUtils.h"
#include "game/ui/localization/UILocalize.h"
#include "game/ui/manager/UICenterMasterManager.h"
#include "game/ui/smallwindows/HintModel.h"
#include "game/ui/smallwindows/HintStr.h"

#include <algorithm>

void HintView::OnCreatWindow() {
    if (engine::GameObject* object = FindObject(LABEL)) label = object->GetComponent<engine::UILabel>();
    if (label) designedLabelHeight_ = label->height;
    if (engine::GameObject* content = FindObject(CONTENT)) {
        if (auto* bubble = content->GetComponent<engine::UIWidget>()) designedBubbleHeight_ = bubble->height;
    }
    // A toast that waits for the player must be dismissable: a tap on it closes it. The collider
    // is only on while it waits, so a passing toast never takes taps from the board below.
    if (engine::GameObject* content = FindObject(CONTENT)) {
        auto& area = content->AddComponent<engine::BoxCollider>();
        area.FitToWidget();
        area.enabled = false;
        auto& button = content->AddComponent<engine::UIButton>();
        engine::WeakRef<HintView> self(this);
        button.onClick.push_back([self] {
            if (HintView* view = self.get()) view->Dismiss();
        });
    }
}

void HintView::Dismiss() {
    if (closeRequested_) return;
    closeRequested_ = true;
    GameUIUtils::CloseWindow(WindowID::HintView);
}

void HintView::OnShowWindow(ContextPtr baseWindowContextData) { Show(baseWindowContextData); }

void HintView::OnWindowHideShow(ContextPtr baseWindowContextData) { Show(baseWindowContextData); }

void HintView::Show(const ContextPtr& contextData) {
    closeRequested_ = false;
    showSeconds_ = SHOW_SECONDS;
    if (auto* model = dynamic_cast<HintModel*>(contextData.get()); model && model->showSeconds > 0)
        showSeconds_ = model->showSeconds;
    if (auto* model = dynamic_cast<HintModel*>(contextData.get()); model && label) {
        const std::string key = HintStr::KeyOf(model->HintStr);
        if (key.empty()) {
            // A text the table does not name is shown as given, and stays so at a language switch.
            if (auto* localize = label->gameObject().GetComponent<UILocalize>()) localize->key.clear();
            label->text = model->HintStr;
        } else {
            UILocalize::Set(*label, key, model->HintStr);
        }
    }
    FitBubble();
    openWindowTime = engine::Time::time();
    waits_ = AccessSettings::KeepWindowsOpen();
    if (engine::GameObject* content = FindObject(CONTENT)) {
        if (auto* area = content->GetComponent<engine::BoxCollider>()) {
            area->FitToWidget();
            area->enabled = waits_;
        }
    }
}

void HintView::FitBubble() {
    if (!label || designedLabelHeight_ <= 0) return;
    // The height the text takes at the player's text size without shrinking; larger text
    // takes more lines, and the bubble grows with them rather than shrinking the text back.
    const engine::LabelOverflow overflow = label->overflow;
    label->overflow = engine::LabelOverflow::ResizeHeight;
    label->MakePixelPerfect();
    const int needed = label->height;
    label->overflow = overflow;
    label->height = std::max(designedLabelHeight_, needed);
    if (engine::GameObject* content = FindObject(CONTENT)) {
        if (auto* bubble = content->GetComponent<engine::UIWidget>(); bubble && designedBubbleHeight_ > 0) {
            bubble->height = designedBubbleHeight_ + label->height - designedLabelHeight_;
        }
    }
}

void HintView::OnWindowUpdate() {
    if (waits_ || closeRequested_ || engine::Time::time() - openWindowTime < showSeconds_) return;
    // A toast that was replaced keeps running while it fades out; it must not close its successor.
    if (UICenterMasterManager::Instance().GetGameWindow(WindowID::HintView) != this) return;
    closeRequested_ = true;
    GameUIUtils::CloseWindow(WindowID::HintView);
}
