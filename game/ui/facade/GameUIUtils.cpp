/*
 * Passes window requests to the window manager and surrounds them with a page-view report, a sound
 * and a bus message. ShowWindow reports and plays first, then hands over to ToShowWindow, so a
 * direct call to ToShowWindow skips both. No window state is kept here: what is shown is asked of
 * the manager each time. The opener at the end offers the same path to lower layers through an
 * interface.
 */
#include "game/ui/facade/GameUIUtils.h"

#include "engine/core/GameObject.h"
#include "engine/ui/widgets/UIButton.h"
#include "game/analytics/UmengHelper.h"
#include "game/core/Debugger.h"
#include "game/core/message/MessageManager.h"
#include "game/runtime/sound/SoundManager.h"
#include "game/ui/manager/UICenterMasterManager.h"

#include <algorithm>

namespace {

template <std::size_t N>
bool Listed(const std::array<WindowID, N>& list, WindowID id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

}  // namespace

void GameUIUtils::ReportPageView(WindowID windowID) { UmengHelper::ReportOpenPage(WindowIDName(windowID)); }

void GameUIUtils::ShowWindow(WindowID windowID, std::shared_ptr<BaseWindowContextData> contextData) {
    ReportPageView(windowID);
    if (!Listed(dontPlayMusicWhenOpenWindow, windowID)) SoundManager::Instance().PlayShowWindowMusic();
    ToShowWindow(windowID, std::move(contextData));
}

void GameUIUtils::ToShowWindow(WindowID windowID, std::shared_ptr<BaseWindowContextData> contextData) {
    // Stays null without a context record, so the manager gets no show data at all instead of a
    // record with an empty context.
    ShowDataPtr showData;
    if (contextData) {
        showData = std::make_shared<ShowWindowData>();
        showData->contextData = std::move(contextData);
    }
    UICenterMasterManager::Instance().ShowWindow(windowID, showData);
    Message::MessageManager::Instance().SendMessage(Message::MessageName::OnWindowShow, {windowID});
}

void GameUIUtils::CloseWindow(WindowID windowID) {
    // Leaving here keeps a repeated close silent: no sound, and no OnWindowClose for a window that
    // was not shown.
    if (!HasShowWindow(windowID)) return;
    if (!Listed(dontPlayMusicWhenCloseWindow, windowID)) SoundManager::Instance().PlayCloseWindowMusic();
    UICenterMasterManager::Instance().CloseWindow(windowID);
    Message::MessageManager::Instance().SendMessage(Message::MessageName::OnWindowClose, {windowID});
}

bool GameUIUtils::HasShowWindow(WindowID windowID) { return UICenterMasterManager::Instance().HasShowWindow(windowID); }

void GameUIUtils::OnBackKey() {
    auto& manager = UICenterMasterManager::Instance();
    // True means the key press is used up; going on would also close a pop-up with the same press.
    if (manager.PopNavigationWindow()) return;
    UIWindowBase* top = manager.ShownWindow(manager.GetCurrentShownWindow());
    if (!top || top->windowData().windowType != UIWindowType::PopUp) return;
    engine::GameObject* close = top->gameObject().FindInChildren(CLOSE_BUTTON);
    // OnClick does nothing for a hidden or switched-off button.
    if (auto* button = close ? close->GetComponent<engine::UIButton>() : nullptr) button->OnClick();
}

void GameUIUtils::RaiseShownWindowsAbove(WindowID windowID) {
    auto& manager = UICenterMasterManager::Instance();
    manager.RaiseShownWindowsAbove(manager.ShownWindow(windowID));
}

namespace {

class GameUIWindowOpener final : public WindowOpener {
public:
    void ShowWindow(WindowID windowID, std::shared_ptr<BaseWindowContextData> contextData) override {
        GameUIUtils::ShowWindow(windowID, std::move(contextData));
    }
    bool HasShowWindow(WindowID windowID) const override { return GameUIUtils::HasShowWindow(windowID); }
    // Wider than HasShowWindow: a window the manager does not count as shown still qualifies while
    // its object is active in the hierarchy.
    bool IsOnScreen(WindowID windowID) const override {
        if (GameUIUtils::HasShowWindow(windowID)) return true;
        UIWindowBase* window = UICenterMasterManager::Instance().GetGameWindow(windowID);
        return window && window->gameObject().activeInHierarchy();
    }
};

}  // namespace

void InstallGameUIWindowOpener() {
    // The hook receives a pointer, so the opener must outlive this call; being static, it does,
    // and repeated calls install the same object.
    static GameUIWindowOpener opener;
    CoreHooks::windowOpener.Install(&opener);
}
