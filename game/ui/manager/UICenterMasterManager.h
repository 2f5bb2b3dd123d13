#pragma once
// The game's window manager. It lives on the UI root object, which it creates on first use with
// the three layer roots (normal, fixed, pop-up) under it, loads window templates by ID, stacks
// each shown window above everything on its layer and adds the input blocker a window asks for.
// Features do not call it directly: they go through GameUIUtils.
#include "game/ui/manager/UIManagerBase.h"

#include <string>

class UICenterMasterManager : public UIManagerBase {
public:
    static constexpr int normalWindowDepth = 2;
    static constexpr int fixedWindowDepth = 100;
    static constexpr int popUpWindowDepth = 150;
    static constexpr int normalWindowSort = 2;
    static constexpr int fixedWindowSort = 100;
    static constexpr int popUpWindowSort = 150;
    static constexpr int SortOrderBuffer = 20;
    // The dimming sprite of a WithBg window.
    static constexpr const char* MASK_SPRITE = "Mask02";
    // Layer given to the UI root and so to every window.
    static constexpr int UI_LAYER = 5;

    // The one manager; created with its UI root on first use.
    static UICenterMasterManager& Instance();
    static bool HasInstance();

    // The UI root transform and the three layer roots.
    engine::GameObject* UIRoot() const { return uiRoot_.get(); }
    engine::GameObject* UINormalWindowRoot() const { return normalRoot_.get(); }
    engine::GameObject* UIPopUpWindowRoot() const { return popUpRoot_.get(); }
    engine::GameObject* UIFixedWidowRoot() const { return fixedRoot_.get(); }
    // Atlas of the dimming sprite.
    std::string maskAtlas = "Game";

    void ShowWindow(WindowID id, ShowDataPtr showData) override;
    UIWindowBase* ReadyToShowBaseWindow(WindowID id, ShowDataPtr showData) override;
    void CloseWindow(WindowID wndId) override;
    bool PopNavigationWindow() override;
    void InitWindowControl() override;
    // Normal, fixed or pop-up root; the UI root for anything else.
    engine::GameObject* GetTargetRoot(UIWindowType type) const;
    // Stacks every other shown window of `window`'s layer above it again, keeping their order:
    // for a window that must not cover what is already open (the guide's mask under a warning).
    void RaiseShownWindowsAbove(UIWindowBase* window);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // Gives the window a depth and sorting order above everything on its layer.
    void AdjustBaseWindowDepth(UIWindowBase* baseWindow);
    void AddColliderBgForWindow(UIWindowBase* baseWindow);
    // Creates a missing layer root under the UI root.
    engine::WeakRef<engine::GameObject> EnsureLayerRoot(engine::WeakRef<engine::GameObject> root, const char* name);

    engine::WeakRef<engine::GameObject> uiRoot_;
    engine::WeakRef<engine::GameObject> normalRoot_;
    engine::WeakRef<engine::GameObject> popUpRoot_;
    engine::WeakRef<engine::GameObject> fixedRoot_;

    static inline engine::WeakRef<UICenterMasterManager> instance_;
};
