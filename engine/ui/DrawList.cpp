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

// A 64-bit fingerprint taken eight bytes at a time (a multiply and a shift per word, not per
// byte): each step is one-to-one in the state, so two inputs of the same shape that differ in
// one word never give the same value, and a missed change needs a 64-bit collision.
struct Hasher {
    std::uint64_t h = 1469598103934665603ull;
    void Word(std::uint64_t w) {
        h = (h ^ w) * 0x9E3779B97F4A7C15ull;
        h ^= h >> 29;
    }
    void Bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (; size >= 8; size -= 8, p += 8) {
            std::uint64_t w;
            std::memcpy(&w, p, 8);
            Word(w);
        }
        if (size > 0) {
            std::uint64_t w = 0;
            std::memcpy(&w, p, size);
            Word(w ^ static_cast<std::uint64_t>(size) << 59);  // the tail's length kept apart from its bytes
        }
    }
    template <typename T>
    void Value(const T& v) {
        static_assert(sizeof(T) <= 8);
        std::uint64_t w = 0;
        std::memcpy(&w, &v, sizeof v);
        Word(w);
    }
    void Pair(float a, float b) {
        std::uint32_t x, y;
        std::memcpy(&x, &a, 4);
        std::memcpy(&y, &b, 4);
        Word(static_cast<std::uint64_t>(x) << 32 | y);
    }
    void Text(const std::string& s) {
        Value(s.size());
        Bytes(s.data(), s.size());
    }
    void Paint(const Color& c) {
        Pair(c.r, c.g);
        Pair(c.b, c.a);
    }
};

}  // namespace
}  // namespace engine

namespace engine {

void DrawList::Build() {
    // Widgets only read their transforms here: each chain of parents is composed once.
    const Transform::Freeze frozen;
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

std::uint64_t DrawList::Signature() const {
    Hasher h;
    h.Value(items_.size());
    for (const DrawItem& item : items_) h.Value(ItemSignature(item));
    return h.h;
}

std::uint64_t DrawList::ItemSignature(const DrawItem& item) {
    Hasher h;
    h.Value(static_cast<int>(item.kind));
    h.Value(item.widget);
    for (const Vector3& c : item.corners) h.Pair(c.x, c.y);
    h.Paint(item.tint);
    h.Value(item.clipped);
    if (item.clipped) {
        h.Pair(item.clip.xMin, item.clip.yMin);
        h.Pair(item.clip.xMax, item.clip.yMax);
    }
    if (!item.widget) return h.h;
    const UIWidget& w = *item.widget;
    h.Value(w.width);
    h.Value(w.height);
    h.Value(w.pivot);
    // The item's kind tells which widget made it (sprites make Sprite items, textures Texture
    // ones, labels Text ones): one cast, not a chain of failed ones.
    switch (item.kind) {
        case DrawItem::Kind::Sprite:
            if (const auto* s = dynamic_cast<const UISprite*>(&w)) {
                h.Text(s->atlas);
                h.Text(s->spriteName);
                h.Text(s->material);
                h.Value(s->type);
                h.Value(s->fillDirection);
                h.Value(s->fillAmount);
                h.Value(s->invertFill);
            }
            break;
        case DrawItem::Kind::Texture:
            if (const auto* t = dynamic_cast<const UITexture*>(&w)) {
                h.Text(t->texturePath);
                h.Text(t->material);
            }
            break;
        case DrawItem::Kind::Text:
            if (const auto* l = dynamic_cast<const UILabel*>(&w)) {
                h.Text(l->text);
                h.Text(l->font);
                h.Value(l->fontSize);
                h.Value(UILabel::textScale());
                h.Value(l->alignment);
                h.Value(l->overflow);
                h.Value(l->maxLineCount);
                h.Value(l->spacingY);
                h.Value(l->effect);
                h.Paint(l->effectColor);
                h.Value(l->effectDistance);
                h.Value(l->supportEncoding);
            }
            break;
    }
    return h.h;
}

}  // namespace engine
