#include "engine/ui/DrawList.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIWidget.h"

#include <algorithm>

namespace engine {

void DrawList::Build() {
    items_.clear();
    scratch_.clear();
    // Which object carries which panel, looked up once per frame: finding each widget's panel
    // with GetComponent on every ancestor cost a failed dynamic_cast per level and widget.
    panelOf_.clear();
    for (UIPanel* p : UIPanel::All()) {
        if (!p->isDestroyed()) panelOf_.emplace(&p->gameObject(), p);
    }
    auto nearestPanel = [this](const GameObject* o) -> const UIPanel* {
        for (; o; o = o->parent()) {
            auto it = panelOf_.find(o);
            if (it != panelOf_.end()) return it->second;
        }
        return nullptr;
    };
    for (const UIWidget* w : UIWidget::All()) {
        if (!w->isActiveAndEnabled()) continue;
        scratch_.emplace_back(nearestPanel(&w->gameObject()), w);
    }
    auto panelKey = [](const UIPanel* p) { return p ? std::pair{p->sortingOrder, p->depth} : std::pair{0, 0}; };
    std::stable_sort(scratch_.begin(), scratch_.end(), [&](const auto& a, const auto& b) {
        auto ka = panelKey(a.first), kb = panelKey(b.first);
        if (ka != kb) return ka < kb;
        if (a.first != b.first) return (a.first ? a.first->creationIndex : 0) < (b.first ? b.first->creationIndex : 0);
        return a.second->depth < b.second->depth;
    });
    // The list is grouped by panel, so each panel's chain alpha is worked out once.
    const UIPanel* alphaPanel = nullptr;
    float panelAlpha = 1;
    for (const auto& [panel, widget] : scratch_) {
        if (panel && !panel->isActiveAndEnabled()) continue;
        if (panel != alphaPanel) {
            alphaPanel = panel;
            panelAlpha = panel ? panel->FinalAlpha() : 1.0f;
        }
        // Same as UIWidget::FinalAlpha, with the panel already known.
        const float a = widget->alpha * widget->color.a * panelAlpha;
        if (a <= 0.001f) continue;
        Color tint = widget->color;
        tint.a = a;
        const std::size_t before = items_.size();
        widget->Fill(*this, tint);
        if (panel && panel->clips()) {
            const UIRect clip = panel->ClipRect();
            for (std::size_t i = before; i < items_.size(); ++i) {
                items_[i].clipped = true;
                items_[i].clip = clip;
            }
        }
    }
}

}  // namespace engine
