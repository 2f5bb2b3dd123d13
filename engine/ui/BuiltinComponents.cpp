/*
 * Teaches the template factory how to fill the toolkit's components from JSON.
 * RegisterBuiltinComponents gives the factory a type name and, where there are members to read, a
 * reader for each component. The readers build on one another: ReadSprite starts with ReadWidget,
 * and the texture and label readers call ReadWidget too. Enum members arrive as text and are
 * matched by exact, case-sensitive name.
 */
#include "engine/ui/BuiltinComponents.h"

#include "engine/ui/BoxCollider.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"

#include <map>

namespace engine {
namespace {

// An unknown name falls back to Center without a log line.
Pivot ParsePivot(const std::string& s) {
    static const std::map<std::string, Pivot> pivots = {
        {"TopLeft", Pivot::TopLeft}, {"Top", Pivot::Top}, {"TopRight", Pivot::TopRight},
        {"Left", Pivot::Left}, {"Center", Pivot::Center}, {"Right", Pivot::Right},
        {"BottomLeft", Pivot::BottomLeft}, {"Bottom", Pivot::Bottom}, {"BottomRight", Pivot::BottomRight},
    };
    auto it = pivots.find(s);
    return it == pivots.end() ? Pivot::Center : it->second;
}

}  // namespace

void ReadWidget(UIWidget& w, const nlohmann::json& p) {
    tmpl::Read(p, "depth", w.depth);
    tmpl::Read(p, "width", w.width);
    tmpl::Read(p, "height", w.height);
    tmpl::Read(p, "color", w.color);
    tmpl::Read(p, "alpha", w.alpha);
    // A missing or non-string pivot keeps the one the widget already has, whereas a misspelt
    // string sets Center.
    if (p.contains("pivot") && p["pivot"].is_string()) w.pivot = ParsePivot(p["pivot"].get<std::string>());
}

void ReadSprite(UISprite& s, const nlohmann::json& p) {
    ReadWidget(s, p);
    tmpl::Read(p, "atlas", s.atlas);
    tmpl::Read(p, "spriteName", s.spriteName);
    tmpl::Read(p, "material", s.material);
    tmpl::Read(p, "fillAmount", s.fillAmount);
    tmpl::Read(p, "invertFill", s.invertFill);
    // Read as text first and matched below; a word that matches nothing leaves the sprite's own
    // type or fill direction as it was.
    std::string type, dir;
    tmpl::Read(p, "spriteType", type);
    tmpl::Read(p, "fillDirection", dir);
    if (type == "Sliced") s.type = SpriteType::Sliced;
    else if (type == "Filled") s.type = SpriteType::Filled;
    if (dir == "Vertical") s.fillDirection = FillDirection::Vertical;
    else if (dir == "Radial360") s.fillDirection = FillDirection::Radial360;
    // A one-time action rather than a stored member. It runs last so that the atlas, sprite name
    // and size from the template are already in place.
    bool pixelPerfect = false;
    tmpl::Read(p, "pixelPerfect", pixelPerfect);
    if (pixelPerfect) s.MakePixelPerfect();
}

// Must run before a template that names one of these components is built. The names given here are
// the ones templates use, so renaming one breaks the templates that mention it.
void RegisterBuiltinComponents() {
    // No reader is passed, so this registration reads no members for a UIRoot.
    Templates::Register<UIRoot>("UIRoot", nullptr);
    Templates::Register<UIPanel>("UIPanel", [](UIPanel& panel, const nlohmann::json& p, TemplateContext&) {
        tmpl::Read(p, "depth", panel.depth);
        tmpl::Read(p, "sortingOrder", panel.sortingOrder);
        tmpl::Read(p, "alpha", panel.alpha);
        tmpl::Read(p, "clipWidth", panel.clipWidth);
        tmpl::Read(p, "clipHeight", panel.clipHeight);
        tmpl::Read(p, "clipOffsetX", panel.clipOffsetX);
        tmpl::Read(p, "clipOffsetY", panel.clipOffsetY);
    });
    // The lambda only drops the context argument, which ReadSprite does not take.
    Templates::Register<UISprite>("UISprite", [](UISprite& s, const nlohmann::json& p, TemplateContext&) { ReadSprite(s, p); });
    Templates::Register<UITexture>("UITexture", [](UITexture& t, const nlohmann::json& p, TemplateContext&) {
        ReadWidget(t, p);
        tmpl::Read(p, "texturePath", t.texturePath);
        tmpl::Read(p, "material", t.material);
    });
    Templates::Register<UILabel>("UILabel", [](UILabel& l, const nlohmann::json& p, TemplateContext&) {
        ReadWidget(l, p);
        tmpl::Read(p, "text", l.text);
        tmpl::Read(p, "font", l.font);
        tmpl::Read(p, "fontSize", l.fontSize);
        tmpl::Read(p, "maxLineCount", l.maxLineCount);
        tmpl::Read(p, "spacingY", l.spacingY);
        tmpl::Read(p, "effectColor", l.effectColor);
        tmpl::Read(p, "effectDistance", l.effectDistance);
        tmpl::Read(p, "supportEncoding", l.supportEncoding);
        // These three are matched by name below. Text that matches none of the names leaves the
        // label's current value, so no branch is needed for the defaults.
        std::string align, overflow, effect;
        tmpl::Read(p, "alignment", align);
        tmpl::Read(p, "overflow", overflow);
        tmpl::Read(p, "effect", effect);
        if (align == "Left") l.alignment = TextAlignment::Left;
        else if (align == "Right") l.alignment = TextAlignment::Right;
        // ShrinkContent (the default): wrap at words, then shrink the font until the text fits.
        if (overflow == "ShrinkContent") l.overflow = LabelOverflow::ShrinkContent;
        else if (overflow == "ClampContent") l.overflow = LabelOverflow::ClampContent;
        else if (overflow == "ResizeFreely") l.overflow = LabelOverflow::ResizeFreely;
        else if (overflow == "ResizeHeight") l.overflow = LabelOverflow::ResizeHeight;
        if (effect == "Shadow") l.effect = LabelEffect::Shadow;
        else if (effect == "Outline") l.effect = LabelEffect::Outline;
    });
    Templates::Register<BoxCollider>("BoxCollider", [](BoxCollider& c, const nlohmann::json& p, TemplateContext&) {
        tmpl::Read(p, "center", c.center);
        tmpl::Read(p, "size", c.size);
        tmpl::Read(p, "isTrigger", c.isTrigger);
        // Without an explicit size the collider follows its widget. An explicit fitWidget is read
        // afterwards and so wins: a template with both "size" and "fitWidget": true has its size
        // replaced when FitToWidget finds a widget. A template that gives only "center" also turns
        // fitting on, and the fit then overwrites that centre.
        c.fitWidget = !p.contains("size");
        tmpl::Read(p, "fitWidget", c.fitWidget);
    });
}

}  // namespace engine
