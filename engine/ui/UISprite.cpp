/*
 * Looks up atlas sprites by name and queues sprites and whole textures for drawing.
 * MakePixelPerfect takes its size from sprite(), which remembers its last successful lookup. The
 * Fill methods look nothing up; they record the widget, its corners and the tint.
 */
#include "engine/ui/UISprite.h"

#include "engine/ui/AtlasData.h"
#include "engine/ui/DrawList.h"

namespace engine {

const SpriteData* UISprite::sprite() const {
    if (spriteName.empty()) return nullptr;
    // The generation must match too, so a pointer found before the atlases changed is not reused.
    // A failed lookup leaves found_ null and is searched again next time.
    if (found_ && foundIn_ == AtlasData::generation() && foundName_ == spriteName && foundAtlas_ == atlas) return found_;
    const AtlasData* a = AtlasData::Find(atlas);
    found_ = a ? a->GetSprite(spriteName) : nullptr;
    foundAtlas_ = atlas;
    foundName_ = spriteName;
    foundIn_ = AtlasData::generation();
    return found_;
}

void UISprite::MakePixelPerfect() {
    if (const SpriteData* s = sprite()) {
        width = s->width;
        height = s->height;
    }
}

void UISprite::Fill(DrawList& list, const Color& tint) const {
    if (spriteName.empty()) return;
    if (type == SpriteType::Filled && fillAmount <= 0) return;
    DrawItem item;
    item.kind = DrawItem::Kind::Sprite;
    item.widget = this;
    item.corners = WorldCorners();
    item.tint = tint;
    list.Add(item);
}

void UITexture::Fill(DrawList& list, const Color& tint) const {
    if (texturePath.empty()) return;
    DrawItem item;
    item.kind = DrawItem::Kind::Texture;
    item.widget = this;
    item.corners = WorldCorners();
    item.tint = tint;
    list.Add(item);
}

}  // namespace engine
