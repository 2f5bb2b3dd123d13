/*
 * Turns the live panels and widgets into a flat, ordered list of draw items, and hashes that list
 * so changes can be noticed. Build pairs active widgets with their nearest panel, sorts the pairs,
 * then has the visible ones append items through Fill and stamps the panel's clip on what they
 * added. items_ holds the result, while scratch_ and panelOf_ are working storage that Build
 * refills. The signatures follow the widget pointers inside the items, so they must run while
 * those widgets still exist.
 */
#include "engine/ui/DrawList.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace engine {
namespace {

// FNV-1a over raw bytes: fast, and a missed change needs a 64-bit collision.
struct Hasher {
    std::uint64_t h = 1469598103934665603ull;
    void Bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            h ^= p[i];
            h *= 1099511628211ull;
        }
    }
    template <typename T>
    void Value(const T& v) {
        // Hashes the bytes of v itself, so T must hold its content directly. A std::string would
        // contribute its pointer instead of its characters, hence Text.
        Bytes(&v, sizeof v);
    }
    void Text(const std::string& s) {
        // The length goes first so that neighbouring texts cannot run together: "ab", "c" and "a",
        // "bc" would otherwise feed the same bytes.
        Value(s.size());
        Bytes(s.data(), s.size());
    }
    void Paint(const Color& c) {
        Value(c.r);
        Value(c.g);
        Value(c.b);
        Value(c.a);
    }
};

}  // namespace
}  // namespace engine

namespace engine {

void DrawList::Build() {
    items_.clear();
    scratch_.clear();
    // Which object carries which panel, looked up once per frame: finding each widget's panel
    // with GetComponent on every ancestor cost a failed dynamic_cast per level and widget.
    panelOf_.clear();
    for (UIPanel* p : UIPanel::All()) {
        // Disabled panels stay in the map on purpose: their widgets must find them and be dropped
        // in the fill loop, not be credited to a panel further up. If an object carries two
        // panels, the first one listed wins.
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
    // Widgets without a panel rank as order 0, depth 0, so a panel with order -1 comes before them
    // and one with order 0, depth 5 after them.
    auto panelKey = [](const UIPanel* p) { return p ? std::pair{p->sortingOrder, p->depth} : std::pair{0, 0}; };
    std::stable_sort(scratch_.begin(), scratch_.end(), [&](const auto& a, const auto& b) {
        auto ka = panelKey(a.first), kb = panelKey(b.first);
        if (ka != kb) return ka < kb;
        // Keeps panels with equal keys apart. Without this step their widgets would interleave by
        // depth and break the grouping that the alpha reuse below relies on.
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
        // Fill may add no item or several, so the clip goes on everything from this index on. An
        // index stays valid when items_ reallocates, a pointer would not.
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

std::uint64_t DrawList::Signature() const {
    Hasher h;
    h.Value(items_.size());
    for (const DrawItem& item : items_) h.Value(ItemSignature(item));
    return h.h;
}

std::uint64_t DrawList::ItemSignature(const DrawItem& item) {
    Hasher h;
    {
        h.Value(item.kind);
        h.Value(item.widget);
        for (const Vector3& c : item.corners) {
            // Only x and y count, so moving an item along z alone keeps its fingerprint.
            h.Value(c.x);
            h.Value(c.y);
        }
        h.Paint(item.tint);
        h.Value(item.clipped);
        if (item.clipped) {
            h.Value(item.clip.xMin);
            h.Value(item.clip.yMin);
            h.Value(item.clip.xMax);
            h.Value(item.clip.yMax);
        }
        if (!item.widget) return h.h;
        const UIWidget& w = *item.widget;
        h.Value(w.width);
        h.Value(w.height);
        h.Value(w.pivot);
        // A new widget type, or a new field that affects the picture, has to be hashed here, or a
        // renderer comparing fingerprints will keep showing the old picture.
        if (const auto* s = dynamic_cast<const UISprite*>(&w)) {
            h.Text(s->atlas);
            h.Text(s->spriteName);
            h.Text(s->material);
            h.Value(s->type);
            h.Value(s->fillDirection);
            h.Value(s->fillAmount);
            h.Value(s->invertFill);
        } else if (const auto* t = dynamic_cast<const UITexture*>(&w)) {
            h.Text(t->texturePath);
            h.Text(t->material);
        } else if (const auto* l = dynamic_cast<const UILabel*>(&w)) {
            h.Text(l->text);
            h.Text(l->font);
            h.Value(l->fontSize);
            h.Value(l->alignment);
            h.Value(l->overflow);
            h.Value(l->maxLineCount);
            h.Value(l->spacingY);
            h.Value(l->effect);
            h.Paint(l->effectColor);
            h.Value(l->effectDistance);
            h.Value(l->supportEncoding);
        }
    }
    return h.h;
}

}  // namespace engine
