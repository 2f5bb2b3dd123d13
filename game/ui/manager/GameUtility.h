#pragma once
// Helpers on scene objects and panels used by the window manager: finding children, parenting,
// layers, panel depths and sorting orders, and the input-blocking background of a window.
#include "engine/core/GameObject.h"
#include "engine/ui/UIPanel.h"

#include <string>
#include <vector>

class GameUtility {
public:
    // The direct child of that name, else the first match of a depth-first search; null if absent.
    static engine::GameObject* FindDeepChild(engine::GameObject* _target, const std::string& _childName);
    // Parents `child` under `target` with unit scale, zero position and rotation, and the layer
    // of `target` for its whole subtree.
    static void AddChildToTarget(engine::GameObject* target, engine::GameObject* child);
    // Sets the layer of `t` and of all its descendants.
    static void ChangeChildLayer(engine::GameObject* t, int layer);
    // Panels of the subtree sorted ascending by depth / by sorting order; empty when none.
    static std::vector<engine::UIPanel*> GetPanelSorted(engine::GameObject* target, bool includeInactive = false);
    static std::vector<engine::UIPanel*> GetPanelSortOrder(engine::GameObject* target, bool includeInactive = false);
    // Object of the deepest (`maxDepth`) or shallowest panel of the subtree; null when none.
    static engine::GameObject* GetPanelDepthMaxMin(engine::GameObject* target, bool maxDepth, bool includeInactive);
    // Highest panel depth / sorting order of the subtree, -1 when there is no panel. The
    // sorting-order form looks at active panels only.
    static int GetMaxTargetDepth(engine::GameObject* obj, bool includeInactive = false);
    static int GetMaxTargetSortOrder(engine::GameObject* obj, bool includeInactive = false);
    // Renumbers the subtree's panels (inactive too) in ascending depth order from `depth`.
    static void SetTargetMinPanelDepth(engine::GameObject* obj, int depth);
    // Adds `sorted` to the sorting order of every panel of the subtree (inactive too).
    static void SetTargetMinPanelSortedOrder(engine::GameObject* obj, int sorted);
    // Finds or creates the window's "WindowBg" and its full-screen collider "WindowColliderBg(Cool)":
    // the dimming sprite `maskName` of atlas `altas`, or an invisible widget when `isTransparent`.
    static engine::GameObject* AddColliderBgToTarget(engine::GameObject* target, const std::string& maskName,
                                                     const std::string& altas, bool isTransparent);

    static constexpr const char* WINDOW_BG = "WindowBg";
    static constexpr const char* WINDOW_COLLIDER_BG = "WindowColliderBg(Cool)";
    static constexpr int COLLIDER_BG_DEPTH = -5;
    static constexpr float COLLIDER_BG_ALPHA = 0.6f;
    static constexpr float COLLIDER_BG_RELATIVE_SIZE = 1.5f;

private:
    static void CollectPanels(engine::GameObject* obj, bool includeInactive, std::vector<engine::UIPanel*>& out);
};
