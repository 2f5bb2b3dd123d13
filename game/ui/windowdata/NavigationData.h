#pragma once
// One back-sequence entry: the window whose show hid others, and the windows to show again when
// going back from it, in ascending depth order.
#include "engine/core/Lifetime.h"
#include "game/core/windows/WindowID.h"

#include <vector>

class UIWindowBase;

class NavigationData {
public:
    engine::WeakRef<UIWindowBase> hideTargetWindow;
    std::vector<WindowID> backShowTargets;
};
