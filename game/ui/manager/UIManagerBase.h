#pragma once
// The reusable part of a window manager: the loaded and shown windows, the hide protocol, and
// the back sequence of windows to show again when going back (used only by windows configured
// for normal navigation).
#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Routine.h"
#include "game/core/windows/WindowID.h"
#include "game/ui/base/UIWindowBase.h"
#include "game/ui/windowdata/NavigationData.h"
#include "game/ui/windowdata/ShowWindowData.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

using ShowDataPtr = std::shared_ptr<ShowWindowData>;

class UIManagerBase : public engine::Component {
public:
    // Orders windows by depth, shallowest first.
    static bool CompareBaseWindow(const UIWindowBase* left, const UIWindowBase* right);

    // The loaded window of an ID in control, else null.
    virtual UIWindowBase* GetGameWindow(WindowID id);
    // Typed form of GetGameWindow.
    template <typename T>
    T* GetGameWindowScript(WindowID id) {
        return dynamic_cast<T*>(GetGameWindow(id));
    }
    // Clears both maps and the back sequence.
    virtual void InitWindowManager();
    virtual void ShowWindow(WindowID id, ShowDataPtr data) { (void)id; (void)data; }
    // Shows `id` after `delayTime` seconds of game time (replacing any pending delayed show).
    virtual void ShowWindowDelay(float delayTime, WindowID id, ShowDataPtr showData);
    virtual UIWindowBase* ReadyToShowBaseWindow(WindowID id, ShowDataPtr showData) {
        (void)id;
        (void)showData;
        return nullptr;
    }
    // Records the window as shown and shows it with the context record of `showData`.
    virtual void RealShowWindow(UIWindowBase* baseWindow, WindowID id, ShowDataPtr showData);
    // Hides a shown window; false when `id` is not in control or not shown.
    virtual bool HideWindow(WindowID id, WindowAction onCompleted = nullptr);
    virtual void CloseWindow(WindowID id) { (void)id; }
    // Goes back one step of the back sequence; false when nothing was done.
    virtual bool PopNavigationWindow() { return false; }
    // The deepest shown window that is not fixed, 0 when none.
    virtual WindowID GetCurrentShownWindow();
    // Destroys every loaded window and clears everything.
    virtual void ClearAllWindow();
    // Fills managedWindowIds.
    virtual void InitWindowControl() = 0;
    virtual void ResetAllInControlWindows() {}
    virtual void DealWithNavigationWhenPopWindow() {}

    bool IsWindowInControl(WindowID id) const;
    // The shown window of `id`, or null.
    UIWindowBase* ShownWindow(WindowID id) const;
    bool HasShowWindow(WindowID wndID) const { return ShownWindow(wndID) != nullptr; }
    const std::vector<NavigationData>& backSequence() const { return backSequence_; }
    UIWindowBase* curNavigationWindow() const { return curNavigationWindow_.get(); }
    UIWindowBase* lastNavigationWindow() const { return lastNavigationWindow_.get(); }
    const std::vector<WindowID>& managedWindowIds() const { return managedWindowIds_; }
    std::size_t loadedWindowCount() const;
    std::size_t shownWindowCount() const;

protected:
    using WindowMap = std::map<WindowID, engine::WeakRef<UIWindowBase>>;

    void Awake() override {}

    // The navigation step of a show: hides others or records a back-sequence entry.
    void ExecuteNavigationLogic(UIWindowBase* baseWindow, const ShowDataPtr& showData);
    void RefreshBackSequenceData(UIWindowBase* targetWindow, const ShowDataPtr& showData);
    void CheckBackSequenceData(UIWindowBase* baseWindow);
    void HideAllShownWindow(bool includeFixed = false);
    // Pops the entry and shows its windows again (no depth or collider work).
    void ExectuteBackSeqData(NavigationData nd);
    void ClearBackSequence() { backSequence_.clear(); }
    // Removes the shown entry of `id` (after a hide).
    void RemoveShown(WindowID id) { dicShownWindows.erase(id); }

    WindowMap dicAllWindows;
    WindowMap dicShownWindows;
    std::vector<NavigationData> backSequence_;
    engine::WeakRef<UIWindowBase> curNavigationWindow_;
    engine::WeakRef<UIWindowBase> lastNavigationWindow_;
    bool isNeedWaitHideOver = false;
    std::vector<WindowID> managedWindowIds_;
    std::vector<WindowID> listCached;

private:
    engine::Routine ShowAfterDelay(float delayTime, WindowID id, ShowDataPtr showData);
};
