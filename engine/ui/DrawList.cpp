#include "engine/ui/DrawList.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIWidget.h"

#include <algorithm>

namespace engine {

void DrawList::Build() {
    items_.clear();
    scratch_.clear();
    for (const UIWidget* w : UIWidget::All()) {
        if (!w->isActiveAndEnabled()) continue;
        scratch_.emplace_back(w->panel(), w);
    }
    auto panelKey = [](const UIPanel* p) { return p ? std::pair{p->sortingOrder, p->depth} : std::pair{0, 0}; };
    std::stable_sort(scratch_.begin(), scratch_.end(), [&](const auto& a, const auto& b) {
        auto ka = panelKey(a.first), kb = panelKey(b.first);
        if (ka != kb) return ka < kb;
        if (a.first != b.first) return (a.first ? a.first->creationIndex : 0) < (b.first ? b.first->creationIndex : 0);
        return a.second->depth < b.second->depth;
    });
    for (const auto& [panel, widget] : scratch_) {
        if (panel && !panel->isActiveAndEnabled()) continue;
        const float a = widget->FinalAlpha();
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
