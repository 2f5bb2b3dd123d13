/*
 * Connects the JSON members of the toolkit's components to their fields and registers one reader
 * per type name with Templates. ReadWidget handles what sprites, textures and labels have in
 * common, and their readers call it before reading their own members. A member left out of the
 * template keeps the value the component already has. A name that is not read here is reported as
 * unknown, so a new field needs its read added to this code.
 */
#include "engine/ui/BuiltinComponents.h"

#include "engine/ui/BoxCollider.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"

namespace engine {
void ReadWidget(UIWidget& w, MemberReader& p) {
    p.Read("depth", w.depth);
    p.Read("width", w.width);
    p.Read("height", w.height);
    p.Read("color", w.color);
    p.Read("alpha", w.alpha);
    // Names must match exactly, case included: "topleft" is reported and the pivot keeps its
    // value.
    p.ReadName<Pivot>("pivot",
                      {{"TopLeft", Pivot::TopLeft}, {"Top", Pivot::Top}, {"TopRight", Pivot::TopRight},
                       {"Left", Pivot::Left}, {"Center", Pivot::Center}, {"Right", Pivot::Right},
                       {"BottomLeft", Pivot::BottomLeft}, {"Bottom", Pivot::Bottom}, {"BottomRight", Pivot::BottomRight}},
                      w.pivot);
}

void ReadSprite(UISprite& s, MemberReader& p) {
    ReadWidget(s, p);
    p.Read("atlas", s.atlas);
    p.Read("spriteName", s.spriteName);
    p.Read("material", s.material);
    p.Read("fillAmount", s.fillAmount);
    p.Read("invertFill", s.invertFill);
    p.ReadName<SpriteType>("spriteType",
                           {{"Simple", SpriteType::Simple}, {"Sliced", SpriteType::Sliced}, {"Filled", SpriteType::Filled}}, s.type);
    p.ReadName<FillDirection>("fillDirection",
                              {{"Horizontal", FillDirection::Horizontal},
                               {"Vertical", FillDirection::Vertical},
                               {"Radial360", FillDirection::Radial360}},
                              s.fillDirection);
    // A request carried out during loading, not a stored setting. The call comes last so that it
    // works on the size, atlas and sprite name just read.
    bool pixelPerfect = false;
    p.Read("pixelPerfect", pixelPerfect);
    if (pixelPerfect) s.MakePixelPerfect();
}

// EnsureBuiltins in Templates.cpp runs this before the first component type is looked up.
void RegisterBuiltinComponents() {
    // No reader is passed, since no members are read for this type.
    Templates::Register<UIRoot>("UIRoot", nullptr);
    Templates::Register<UIPanel>("UIPanel", [](UIPanel& panel, MemberReader& p, TemplateContext&) {
        p.Read("depth", panel.depth);
        p.Read("sortingOrder", panel.sortingOrder);
        p.Read("alpha", panel.alpha);
        p.Read("clipWidth", panel.clipWidth);
        p.Read("clipHeight", panel.clipHeight);
        p.Read("clipOffsetX", panel.clipOffsetX);
        p.Read("clipOffsetY", panel.clipOffsetY);
    });
    // The lambda only adapts the signature, because ReadSprite takes no context and is also meant
    // for components built on UISprite.
    Templates::Register<UISprite>("UISprite", [](UISprite& s, MemberReader& p, TemplateContext&) { ReadSprite(s, p); });
    Templates::Register<UITexture>("UITexture", [](UITexture& t, MemberReader& p, TemplateContext&) {
        ReadWidget(t, p);
        p.Read("texturePath", t.texturePath);
        p.Read("material", t.material);
    });
    Templates::Register<UILabel>("UILabel", [](UILabel& l, MemberReader& p, TemplateContext&) {
        ReadWidget(l, p);
        p.Read("text", l.text);
        p.Read("font", l.font);
        p.Read("fontSize", l.fontSize);
        p.Read("maxLineCount", l.maxLineCount);
        p.Read("balanced", l.balanced);
        p.Read("spacingY", l.spacingY);
        p.Read("effectColor", l.effectColor);
        p.Read("effectDistance", l.effectDistance);
        p.Read("supportEncoding", l.supportEncoding);
        p.ReadName<TextAlignment>("alignment",
                                  {{"Left", TextAlignment::Left}, {"Center", TextAlignment::Center}, {"Right", TextAlignment::Right}},
                                  l.alignment);
        p.ReadName<LabelOverflow>("overflow",
                                  {{"ShrinkContent", LabelOverflow::ShrinkContent},
                                   {"ClampContent", LabelOverflow::ClampContent},
                                   {"ResizeFreely", LabelOverflow::ResizeFreely},
                                   {"ResizeHeight", LabelOverflow::ResizeHeight}},
                                  l.overflow);
        p.ReadName<LabelEffect>("effect",
                                {{"None", LabelEffect::None}, {"Shadow", LabelEffect::Shadow}, {"Outline", LabelEffect::Outline}},
                                l.effect);
    });
    Templates::Register<BoxCollider>("BoxCollider", [](BoxCollider& c, MemberReader& p, TemplateContext&) {
        p.Read("center", c.center);
        p.Read("size", c.size);
        p.Read("isTrigger", c.isTrigger);
        // Without a "size" the collider fits its widget, and an explicit "fitWidget" overrides
        // that, so the order of these two lines matters. No members gives true, a "size" alone
        // gives false, and a "size" with "fitWidget": true gives true.
        c.fitWidget = !p.Has("size");
        p.Read("fitWidget", c.fitWidget);
    });
}

}  // namespace engine
