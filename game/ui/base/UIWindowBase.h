#pragma once
// Base component on the root object of every window. The manager shows, hides and destroys a
// window through it; subclasses fill the hooks (WindowBase plays the close animation first).
#include "engine/core/Component.h"
#include "engine/ui/UIPanel.h"
#include "game/core/windows/BaseWindowContextData.h"
#include "game/core/windows/WindowID.h"
#include "game/ui/windowdata/WindowCoreData.h"

#include <functional>
#include <memory>

class UIManagerBase;

using BoolDelegate = std::function<bool()>;
using WindowAction = std::function<void()>;
using ContextPtr = std::shared_ptr<BaseWindowContextData>;

class UIWindowBase : public engine::Component {
public:
    // The window's own panel (set in the template; the manager does not read it).
    engine::WeakRef<engine::UIPanel> originPanel;

    bool IsLock() const { return isLock; }
    bool IsShown() const { return isShown; }
    int MinDepth() const { return minDepth; }
    void SetMinDepth(int depth) { minDepth = depth; }
    int MinSortOrder() const { return minSortOrder; }
    void SetMinSortOrder(int order) { minSortOrder = order; }
    // The window's ID; logs "window id is 0" and returns 0 while it was never set.
    WindowID ID() const;
    WindowID PreWindowID() const { return preWindowID; }
    void SetPreWindowID(WindowID id) { preWindowID = id; }
    // Both: the window takes part in the back sequence.
    bool CanAddedToBackSeq() const;
    bool RefreshBackSeqData() const;
    // The manager component on this window's own root object, if any (nested window managers).
    UIManagerBase* GetWindowManager() const;
    WindowCoreData& windowData() { return windowData_; }
    const WindowCoreData& windowData() const { return windowData_; }

    // Going back is swallowed while this hook returns true.
    void RegisterReturnLogic(BoolDelegate logic) { returnPreLogic = std::move(logic); }
    bool ExecuteReturnLogic() const { return returnPreLogic ? returnPreLogic() : false; }

    // Stores the window's ID (each window knows its own).
    virtual void SetWindowId() = 0;
    virtual void InitWindowOnAwake() {}
    // Run when the window is newly loaded, or when a show asks for it.
    virtual void ResetWindow() {}
    virtual void InitWindowCoreData() {}
    // Marks the window shown, activates it and hands it its context record.
    virtual void ShowWindow(ContextPtr contextData);
    virtual void RealShowWindow(ContextPtr contextData) { (void)contextData; }
    // Starts the hide (BeforeHideWindow, then the object is deactivated) and runs `action` at once.
    virtual void HideWindow(WindowAction action);
    // Runs before hiding; calls `finish` when done (the base never does).
    virtual void BeforeHideWindow(WindowAction finish) { (void)finish; }
    // Runs BeforeDestroyWindow, then destroys the window's root object.
    virtual void DestroyWindow();
    virtual void BeforeDestroyWindow(WindowAction finish) { (void)finish; }
    // Receives the collider background the manager added (or null).
    virtual void OnAddColliderBg(engine::GameObject* obj) { (void)obj; }

    // Not shown any more; the root object is deactivated if it still exists.
    void HideObj();
    // BeforeHideWindow with HideObj as its finishing action, and nothing else.
    void HideWindowDirectly();

protected:
    void Awake() override;

    bool isLock = false;
    bool isShown = false;
    WindowID windowID = WindowID::Invaild;
    WindowID preWindowID = WindowID::Invaild;
    WindowCoreData windowData_;
    BoolDelegate returnPreLogic;
    engine::Transform* mTrs = nullptr;
    int minDepth = 1;
    int minSortOrder = 1;

private:
    // The finishing action of a hide: HideObj while this window still exists.
    WindowAction HideObjAction();
};
