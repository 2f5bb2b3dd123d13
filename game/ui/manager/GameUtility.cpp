/*
 * Helpers for finding and parenting objects, ordering the panels of a window, and putting a
 * touch-blocking background behind it. The panel queries and setters share one tree walk,
 * CollectPanels, and then sort its result by depth or by sorting order. AddColliderBgToTarget
 * builds on the search, parenting and panel helpers.
 */
#include "game/ui/manager/GameUtility.h"

#include "engine/ui/BoxCollider.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "engine/ui/anim/UIStretch.h"

#include <algorithm>

using engine::GameObject;
using engine::UIPanel;

GameObject* GameUtility::FindDeepChild(GameObject* _target, const std::string& _childName) {
    if (!_target) return nullptr;
    // FindChild is asked first, so its match wins over one that only the wider search would
    // return.
    if (GameObject* direct = _target->FindChild(_childName)) return direct;
    return _target->FindInChildren(_childName);
}

void GameUtility::AddChildToTarget(GameObject* target, GameObject* child) {
    if (!target || !child) return;
    // Parent first, then reset: the local values are relative to the new parent, so the child ends
    // up at its origin, unrotated and at scale one.
    child->SetParent(target);
    child->transform().localScale = engine::Vector3::One();
    child->transform().localPosition = engine::Vector3::Zero();
    child->transform().localEulerAngles = engine::Vector3::Zero();
    ChangeChildLayer(child, target->layer);
}

void GameUtility::ChangeChildLayer(GameObject* t, int layer) {
    if (!t) return;
    t->layer = layer;
    for (const auto& child : t->children()) ChangeChildLayer(child.get(), layer);
}

// Walks parent before children and appends to out, which is not cleared. Skipping an inactive
// object drops its whole branch, which loses nothing, since objects below it are inactive in the
// hierarchy too.
void GameUtility::CollectPanels(GameObject* obj, bool includeInactive, std::vector<UIPanel*>& out) {
    if (!obj || obj->isDestroyed()) return;
    if (!includeInactive && !obj->activeInHierarchy()) return;
    for (const auto& c : obj->components()) {
        if (c->isDestroyed()) continue;
        auto* panel = dynamic_cast<UIPanel*>(c.get());
        if (!panel) continue;
        out.push_back(panel);
    }
    for (const auto& child : obj->children()) CollectPanels(child.get(), includeInactive, out);
}

std::vector<UIPanel*> GameUtility::GetPanelSorted(GameObject* target, bool includeInactive) {
    std::vector<UIPanel*> panels;
    CollectPanels(target, includeInactive, panels);
    // The stable sort keeps panels of equal depth in tree order, parent before child.
    std::stable_sort(panels.begin(), panels.end(), [](const UIPanel* a, const UIPanel* b) { return a->depth < b->depth; });
    return panels;
}

std::vector<UIPanel*> GameUtility::GetPanelSortOrder(GameObject* target, bool includeInactive) {
    std::vector<UIPanel*> panels;
    CollectPanels(target, includeInactive, panels);
    std::stable_sort(panels.begin(), panels.end(),
                     [](const UIPanel* a, const UIPanel* b) { return a->sortingOrder < b->sortingOrder; });
    return panels;
}

GameObject* GameUtility::GetPanelDepthMaxMin(GameObject* target, bool maxDepth, bool includeInactive) {
    auto panels = GetPanelSorted(target, includeInactive);
    if (panels.empty()) return nullptr;
    return maxDepth ? &panels.back()->gameObject() : &panels.front()->gameObject();
}

int GameUtility::GetMaxTargetDepth(GameObject* obj, bool includeInactive) {
    auto panels = GetPanelSorted(obj, includeInactive);
    // -1 stands for no panel found, so a caller that adds 1 to it starts at 0.
    return panels.empty() ? -1 : panels.back()->depth;
}

int GameUtility::GetMaxTargetSortOrder(GameObject* obj, bool includeInactive) {
    (void)includeInactive;  // always the active panels, as the manager expects
    auto panels = GetPanelSortOrder(obj, false);
    return panels.empty() ? -1 : panels.back()->sortingOrder;
}

void GameUtility::SetTargetMinPanelDepth(GameObject* obj, int depth) {
    // Replaces the depths by consecutive numbers in their old order, so gaps and ties vanish: 5,
    // 5, 9 with depth 20 become 20, 21, 22. Inactive panels are numbered too.
    for (UIPanel* panel : GetPanelSorted(obj, true)) panel->depth = depth++;
}

void GameUtility::SetTargetMinPanelSortedOrder(GameObject* obj, int sorted) {
    // Adds an offset instead of renumbering, so gaps stay: 0 and 3 with 10 become 10 and 13. A
    // second call adds the offset again.
    for (UIPanel* panel : GetPanelSortOrder(obj, true)) panel->sortingOrder += sorted;
}

GameObject* GameUtility::AddColliderBgToTarget(GameObject* target, const std::string& maskName, const std::string& altas,
                                               bool isTransparent) {
    if (!target) return nullptr;
    GameObject* windowBg = FindDeepChild(target, WINDOW_BG);
    if (!windowBg) {
        // The background goes under the panel of lowest depth, inactive ones included, or under
        // the target itself when it has no panel.
        GameObject* holder = GetPanelDepthMaxMin(target, false, true);
        if (!holder) holder = target;
        windowBg = &GameObject::Create(WINDOW_BG);
        AddChildToTarget(holder, windowBg);
    }
    GameObject* colliderBg = FindDeepChild(target, WINDOW_COLLIDER_BG);
    // An existing collider background is returned unchanged, so the mask, atlas and transparency
    // arguments count only on the first call for a target.
    if (!colliderBg) {
        colliderBg = &GameObject::Create(WINDOW_COLLIDER_BG);
        AddChildToTarget(windowBg, colliderBg);
        engine::UIWidget* widget = nullptr;
        if (isTransparent) {
            // A bare widget has no atlas or sprite, but still supplies the depth and size that the
            // stretch and the collider work with.
            widget = &colliderBg->AddComponent<engine::UIWidget>();
        } else {
            auto& sprite = colliderBg->AddComponent<engine::UISprite>();
            sprite.atlas = altas;
            sprite.spriteName = maskName;
            widget = &sprite;
        }
        widget->depth = COLLIDER_BG_DEPTH;
        auto& stretch = colliderBg->AddComponent<engine::UIStretch>();
        stretch.style = engine::UIStretch::Style::Both;
        stretch.relativeSize = {COLLIDER_BG_RELATIVE_SIZE, COLLIDER_BG_RELATIVE_SIZE};
        // Sized now as well, so the window blocks touches from the frame it is shown in.
        stretch.Apply();
        widget->alpha = COLLIDER_BG_ALPHA;
        auto& collider = colliderBg->AddComponent<engine::BoxCollider>();
        collider.fitWidget = true;
        // Must follow stretch.Apply(), so that the collider takes the stretched size and not the
        // widget's initial one.
        collider.FitToWidget();
    }
    return colliderBg;
}
