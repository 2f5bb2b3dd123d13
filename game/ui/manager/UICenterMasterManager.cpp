/*
 * Shows, stacks and closes windows by ID on three layers under one UI root. ShowWindow passes
 * through ReadyToShowBaseWindow, which finds or instantiates the window, runs the navigation step,
 * stacks it and adds its collider; RealShowWindow of the base class then records and shows it.
 * Closing and going back meet in the back sequence, since CloseWindow becomes a step back when its
 * window is the top entry's hide target. Awake has to run first, because it fills the list of
 * controlled IDs and sets up the layer roots.
 */
#include "game/ui/manager/UICenterMasterManager.h"

#include "game/ui/base/FocusRing.h"

#include "engine/core/World.h"
#include "engine/ui/Templates.h"
#include "engine/ui/UIRoot.h"
#include "game/ui/manager/GameUtility.h"
#include "game/ui/manager/UIResourceDefine.h"

#include <algorithm>

using engine::GameObject;

// Tries the cached reference, then a manager already in the scene, then adds one to the current or
// a new UI root. The cache is a weak reference, so once the manager is destroyed the search starts
// again. A newly added manager is cached by Awake, not here.
UICenterMasterManager& UICenterMasterManager::Instance() {
    if (UICenterMasterManager* live = instance_.get()) return *live;
    if (auto* found = engine::World::Current().FindObjectOfType<UICenterMasterManager>()) {
        instance_ = found;
        return *found;
    }
    GameObject* rootObject = nullptr;
    if (engine::UIRoot* root = engine::UIRoot::Current(); root && !root->isDestroyed()) {
        rootObject = &root->gameObject();
    } else {
        rootObject = &GameObject::Create("UIRoot");
        // AddChildToTarget copies the parent's layer to the whole child subtree, so the value set
        // here reaches the layer roots and the windows under them.
        rootObject->layer = UI_LAYER;
        rootObject->AddComponent<engine::UIRoot>();
    }
    return rootObject->AddComponent<UICenterMasterManager>();
}

bool UICenterMasterManager::HasInstance() { return instance_.get() != nullptr; }

// The order matters: InitWindowManager clears the window maps before the controlled IDs are
// filled, and uiRoot_ must be set before EnsureLayerRoot, which parents the new roots under it.
void UICenterMasterManager::Awake() {
    instance_ = this;
    InitWindowManager();
    InitWindowControl();
    isNeedWaitHideOver = true;
    if (!uiRoot_) uiRoot_ = &gameObject();
    GameObject::DontDestroyOnLoad(*uiRoot_.get());
    fixedRoot_ = EnsureLayerRoot(fixedRoot_, "UIFixedWidowRoot");
    popUpRoot_ = EnsureLayerRoot(popUpRoot_, "UIPopUpWindowRoot");
    normalRoot_ = EnsureLayerRoot(normalRoot_, "UINormalWindowRoot");
    FocusRing::Ensure(*uiRoot_.get());
}

void UICenterMasterManager::OnDestroy() {
    // Another manager may have become the current one meanwhile; its reference must survive this
    // one's end.
    if (instance_.get() == this) instance_.reset();
}

engine::WeakRef<GameObject> UICenterMasterManager::EnsureLayerRoot(engine::WeakRef<GameObject> root, const char* name) {
    if (root) return root;
    GameObject& created = GameObject::Create(name);
    GameUtility::AddChildToTarget(uiRoot_.get(), &created);
    return engine::WeakRef<GameObject>(&created);
}

// Takes a snapshot of the table's IDs. An ID registered later is refused by IsWindowInControl
// until this runs again.
void UICenterMasterManager::InitWindowControl() {
    managedWindowIds_.clear();
    for (const auto& [id, path] : UIResourceDefine::windowPrefabPath()) managedWindowIds_.push_back(id);
}

GameObject* UICenterMasterManager::GetTargetRoot(UIWindowType type) const {
    switch (type) {
        case UIWindowType::Normal: return normalRoot_.get();
        case UIWindowType::Fixed: return fixedRoot_.get();
        case UIWindowType::PopUp: return popUpRoot_.get();
    }
    return uiRoot_.get();
}

void UICenterMasterManager::ShowWindow(WindowID id, ShowDataPtr showData) {
    if (UIWindowBase* window = ReadyToShowBaseWindow(id, showData)) RealShowWindow(window, id, showData);
}

// Returns null, and ShowWindow then does nothing, when the ID is not in control, is already shown,
// has no path or its template does not carry a window with this ID. A window loaded earlier but
// hidden skips the instantiation and is only stacked again.
UIWindowBase* UICenterMasterManager::ReadyToShowBaseWindow(WindowID id, ShowDataPtr showData) {
    if (!IsWindowInControl(id) || ShownWindow(id)) return nullptr;
    UIWindowBase* window = GetGameWindow(id);
    bool newAdded = false;
    if (!window) {
        const std::string* path = UIResourceDefine::PathOf(id);
        if (!path) return nullptr;
        GameObject* object = engine::Templates::Instantiate(*path);
        if (!object) return nullptr;
        object->SetActive(true);
        window = object->GetComponent<UIWindowBase>();
        if (!window || window->ID() != id) {
            // Not this window's template: nothing of it stays in the scene.
            GameObject::Destroy(*object);
            return nullptr;
        }
        GameUtility::AddChildToTarget(GetTargetRoot(window->windowData().windowType), object);
        dicAllWindows[id] = window;
        newAdded = true;
    }
    if (newAdded || (showData && showData->forceResetWindow)) window->ResetWindow();
    // Missing show data counts as asking for navigation; only data with executeNavLogic off skips
    // it.
    if (!showData || showData->executeNavLogic) ExecuteNavigationLogic(window, showData);
    AdjustBaseWindowDepth(window);
    AddColliderBgForWindow(window);
    return window;
}

void UICenterMasterManager::AdjustBaseWindowDepth(UIWindowBase* baseWindow) {
    int depth = 1;
    int sortOrder = 1;
    const UIWindowType type = baseWindow->windowData().windowType;
    GameObject* layerRoot = nullptr;
    int baseDepth = 0, baseSort = 0;
    switch (type) {
        case UIWindowType::PopUp:
            layerRoot = popUpRoot_.get();
            baseDepth = popUpWindowDepth;
            baseSort = popUpWindowSort;
            break;
        case UIWindowType::Fixed:
            layerRoot = fixedRoot_.get();
            baseDepth = fixedWindowDepth;
            baseSort = fixedWindowSort;
            break;
        case UIWindowType::Normal:
            layerRoot = normalRoot_.get();
            baseDepth = normalWindowDepth;
            baseSort = normalWindowSort;
            break;
    }
    // The helpers give -1 for a layer without active panels: on the normal layer that makes depth
    // max(-1 + 1, 2) = 2 and sorting order max(-1 + 20, 2) = 19. With a highest depth of 7 the
    // window gets 8. The base values keep an almost empty fixed or pop-up layer at 100 or 150 and
    // up.
    if (layerRoot) {
        depth = std::max(GameUtility::GetMaxTargetDepth(layerRoot, false) + 1, baseDepth);
        sortOrder = std::max(GameUtility::GetMaxTargetSortOrder(layerRoot, false) + SortOrderBuffer, baseSort);
    }
    GameObject* windowObject = &baseWindow->gameObject();
    // Depths are renumbered from `depth`, while `sortOrder` is added to what each panel already
    // has. The stored minimums let the next call skip unchanged values and give
    // RaiseShownWindowsAbove its sort key.
    if (depth != baseWindow->MinDepth()) GameUtility::SetTargetMinPanelDepth(windowObject, depth);
    if (sortOrder != baseWindow->MinSortOrder()) GameUtility::SetTargetMinPanelSortedOrder(windowObject, sortOrder);
    baseWindow->SetMinDepth(depth);
    baseWindow->SetMinSortOrder(sortOrder);
}

// Restacks the others instead of lowering `window`. With one panel per window, `window` at depth 9
// and others at 3 and 5, the others move to 10 and 11.
void UICenterMasterManager::RaiseShownWindowsAbove(UIWindowBase* window) {
    if (!window) return;
    const UIWindowType type = window->windowData().windowType;
    std::vector<UIWindowBase*> others;
    for (const auto& [id, shown] : dicShownWindows) {
        UIWindowBase* other = shown.get();
        if (other && other != window && other->windowData().windowType == type) others.push_back(other);
    }
    // Lowest first: each goes on top of everything, so their order is kept.
    std::sort(others.begin(), others.end(), [](UIWindowBase* a, UIWindowBase* b) { return a->MinDepth() < b->MinDepth(); });
    for (UIWindowBase* other : others) AdjustBaseWindowDepth(other);
}

void UICenterMasterManager::AddColliderBgForWindow(UIWindowBase* baseWindow) {
    GameObject* windowObject = &baseWindow->gameObject();
    switch (baseWindow->windowData().colliderMode) {
        case UIWindowColliderMode::None: return;
        case UIWindowColliderMode::Normal:
            baseWindow->OnAddColliderBg(GameUtility::AddColliderBgToTarget(windowObject, MASK_SPRITE, maskAtlas, true));
            return;
        case UIWindowColliderMode::WithBg:
            baseWindow->OnAddColliderBg(GameUtility::AddColliderBgToTarget(windowObject, MASK_SPRITE, maskAtlas, false));
            return;
    }
    baseWindow->OnAddColliderBg(nullptr);
}

// A window that is the top entry's hide target goes through PopNavigationWindow, which hides it
// and brings back the entry's windows. Any other shown window is destroyed and leaves both maps,
// so its next show instantiates the template again.
void UICenterMasterManager::CloseWindow(WindowID wndId) {
    if (!IsWindowInControl(wndId)) return;
    UIWindowBase* window = ShownWindow(wndId);
    if (!window) return;
    if (!backSequence_.empty() && backSequence_.back().hideTargetWindow.get() == window) {
        PopNavigationWindow();
        return;
    }
    window->DestroyWindow();
    dicShownWindows.erase(wndId);
    dicAllWindows.erase(wndId);
}

// The current window's ExecuteReturnLogic comes first and can stop the step. After that a window's
// own nested manager gets its turn before this manager hides that window.
bool UICenterMasterManager::PopNavigationWindow() {
    UIWindowBase* current = curNavigationWindow_.get();
    if (current && current->ExecuteReturnLogic()) return false;
    if (backSequence_.empty()) {
        if (!current) return false;
        if (UIManagerBase* own = current->GetWindowManager(); own && own->PopNavigationWindow()) return true;
        const WindowID preWindowId = current->PreWindowID();
        if (preWindowId != WindowID::Invaild) {
            // The callback may run after the manager is gone, so it holds a weak reference, not
            // `this`.
            engine::WeakRef<UICenterMasterManager> self(this);
            HideWindow(current->ID(), [self, preWindowId] {
                auto showData = std::make_shared<ShowWindowData>();
                // Going back must not run the navigation step again, which could hide windows or
                // record a new entry.
                showData->executeNavLogic = false;
                if (UICenterMasterManager* manager = self.get()) manager->ShowWindow(preWindowId, showData);
            });
        }
        return false;
    }
    // A copy, because the callback needs the entry later, when backSequence_ may have changed.
    NavigationData top = backSequence_.back();
    UIWindowBase* target = top.hideTargetWindow.get();
    // Steps back only while the entry's window is the deepest shown one that is not fixed.
    if (!target || GetCurrentShownWindow() != target->ID()) return false;
    if (UIManagerBase* own = target->GetWindowManager(); own && own->PopNavigationWindow()) return true;
    if (ShownWindow(target->ID())) {
        engine::WeakRef<UICenterMasterManager> self(this);
        HideWindow(target->ID(), [self, top] {
            if (UICenterMasterManager* manager = self.get()) manager->ExectuteBackSeqData(top);
        });
    } else {
        ExectuteBackSeqData(top);
    }
    return true;
}
