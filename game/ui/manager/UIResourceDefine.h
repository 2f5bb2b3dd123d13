#pragma once
// Where each window's template lives under resources/. The IDs with a path are the ones the
// window manager controls, in the order the table lists them.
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
};
