#pragma once
// Per-window configuration, created all zero with the window component.
#include "game/ui/windowdata/UIWindowColliderMode.h"
#include "game/ui/windowdata/UIWindowNavigationMode.h"
#include "game/ui/windowdata/UIWindowShowMode.h"
#include "game/ui/windowdata/UIWindowType.h"

class WindowCoreData {
public:
    // Showing this window clears the back sequence.
    bool forceClearNavigation = false;
    UIWindowType windowType = UIWindowType::Normal;
    UIWindowShowMode showMode = UIWindowShowMode::DoNothing;
    UIWindowColliderMode colliderMode = UIWindowColliderMode::None;
    UIWindowNavigationMode navigationMode = UIWindowNavigationMode::IgnoreNavigation;
};
