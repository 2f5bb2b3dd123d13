/*
 * Carries a window through waking, showing, hiding and destroying, with hooks for subclasses along
 * the way. Hiding and destroying take two steps: the Before hook receives a finishing action, and
 * the object is deactivated or destroyed when the hook calls it. Until a hide finishes, isShown
 * stays true.
 */
#include "game/ui/base/UIWindowBase.h"

#include "engine/core/GameObject.h"
#include "game/core/Debugger.h"
#include "game/ui/manager/UIManagerBase.h"

#include <string>

void UIWindowBase::Awake() {
    gameObject().SetActive(true);
    mTrs = &transform();
    // The ID is set before the init hook, so the hook can already use it.
    SetWindowId();
    InitWindowOnAwake();
}

WindowID UIWindowBase::ID() const {
    if (windowID == WindowID::Invaild) {
        Debugger::LogError("window id is " + std::to_string(static_cast<int>(windowID)));
        return WindowID::Invaild;
    }
    return windowID;
}

bool UIWindowBase::CanAddedToBackSeq() const {
    return windowData_.navigationMode == UIWindowNavigationMode::NormalNavigation;
}

bool UIWindowBase::RefreshBackSeqData() const {
    return windowData_.navigationMode == UIWindowNavigationMode::NormalNavigation;
}

UIManagerBase* UIWindowBase::GetWindowManager() const { return gameObject().GetComponent<UIManagerBase>(); }

void UIWindowBase::ShowWindow(ContextPtr contextData) {
    isLock = false;
    isShown = true;
    gameObject().SetActive(true);
    RealShowWindow(std::move(contextData));
}

WindowAction UIWindowBase::HideObjAction() {
    // The finishing action may be called late, when the window is already gone; the weak reference
    // then makes it do nothing.
    engine::WeakRef<UIWindowBase> self(this);
    return [self] {
        if (UIWindowBase* window = self.get()) window->HideObj();
    };
}

void UIWindowBase::HideWindow(WindowAction action) {
    BeforeHideWindow(HideObjAction());
    // Runs as soon as the hook returns, which may be before the window is hidden.
    if (action) action();
}

void UIWindowBase::DestroyWindow() {
    engine::WeakRef<UIWindowBase> self(this);
    BeforeDestroyWindow([self] {
        if (UIWindowBase* window = self.get()) engine::GameObject::Destroy(window->gameObject());
    });
}

void UIWindowBase::HideObj() {
    isLock = false;
    isShown = false;
    if (!gameObject().isDestroyed()) gameObject().SetActive(false);
}

void UIWindowBase::HideWindowDirectly() { BeforeHideWindow(HideObjAction()); }
