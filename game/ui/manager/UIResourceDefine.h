#pragma once
// Where each window's template lives under resources/. The IDs with a path are the ones the
// window manager controls, in the order the table lists them. The window layer's own windows
// (the main view, loading, hints, settings, ...) are always in the table; a feature adds its
// windows when it registers (game/features/Feature.h), so a feature left out of the game has
// none in control.
#include "game/core/windows/WindowID.h"

#include <string>
#include <utility>
#include <vector>

class UIResourceDefine {
public:
    // ID -> template path, in table order.
    static const std::vector<std::pair<WindowID, std::string>>& windowPrefabPath();
    // The template path of `id`, or null when it has none.
    static const std::string* PathOf(WindowID id);
    // Puts `id` in the table with its template `path` (a second registration replaces the
    // path). It takes its fixed place in the table's order; an ID the order does not know goes
    // after the others, in registration order. Window managers made before keep their list.
    static void Register(WindowID id, std::string path);
    // Back to the window layer's own windows.
    static void ClearRegistered();
};
