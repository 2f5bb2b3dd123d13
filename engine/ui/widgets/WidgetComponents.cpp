#include "engine/ui/widgets/WidgetComponents.h"

#include "engine/ui/Templates.h"
#include "engine/ui/widgets/UIButton.h"
#include "engine/ui/widgets/UICenterOnChild.h"
#include "engine/ui/widgets/UIDragDropItem.h"
#include "engine/ui/widgets/UIDragScrollView.h"
#include "engine/ui/widgets/UIEventListener.h"
#include "engine/ui/widgets/UIGrid.h"
#include "engine/ui/widgets/UIInput.h"
#include "engine/ui/widgets/UIPopupList.h"
#include "engine/ui/widgets/UIScrollView.h"
#include "engine/ui/widgets/UITable.h"
#include "engine/ui/widgets/UIWrapContent.h"

#include <map>
#include <utility>

namespace engine {
namespace {

using nlohmann::json;

// Reads an enumeration by name; an unknown name is reported and leaves `out` as it was.
template <typename E>
void ReadEnum(const json& p, const char* key, std::initializer_list<std::pair<const char*, E>> names, E& out,
              TemplateContext& ctx) {
    if (!p.contains(key)) return;
    if (p[key].is_string()) {
        const std::string text = p[key].get<std::string>();
        for (const auto& [name, value] : names) {
            if (text == name) {
                out = value;
                return;
            }
        }
    }
    ctx.Error(std::string("unknown value of \"") + key + "\": " + p[key].dump());
}

void ReadPivot(const json& p, const char* key, Pivot& out, TemplateContext& ctx) {
    ReadEnum<Pivot>(p, key,
                    {{"TopLeft", Pivot::TopLeft}, {"Top", Pivot::Top}, {"TopRight", Pivot::TopRight},
                     {"Left", Pivot::Left}, {"Center", Pivot::Center}, {"Right", Pivot::Right},
                     {"BottomLeft", Pivot::BottomLeft}, {"Bottom", Pivot::Bottom}, {"BottomRight", Pivot::BottomRight}},
                    out, ctx);
}

void ReadSorting(const json& p, LayoutSorting& out, TemplateContext& ctx) {
    ReadEnum<LayoutSorting>(p, "sorting", {{"None", LayoutSorting::None}, {"Alphabetic", LayoutSorting::Alphabetic}}, out, ctx);
}

// Resolves the object named by `key` once the tree exists; a name that is not there is reported.
void ReadObject(const json& p, const char* key, WeakRef<GameObject>& out, TemplateContext& ctx) {
    if (!p.contains(key) || !p[key].is_string()) return;
    const std::string name = p[key].get<std::string>();
    ctx.Defer([&out, &ctx, name, key] {
        GameObject* found = ctx.Find(name);
        if (!found) ctx.Error(std::string("\"") + key + "\" names no object '" + name + "'");
        out = found;
    });
}

}  // namespace

void RegisterWidgetComponents() {
    Templates::Register<UIButton>("UIButton", [](UIButton& b, const json& p, TemplateContext& ctx) {
        ReadObject(p, "tweenTarget", b.tweenTarget, ctx);
        tmpl::Read(p, "hover", b.hover);
        tmpl::Read(p, "pressed", b.pressed);
        tmpl::Read(p, "disabledColor", b.disabledColor);
        tmpl::Read(p, "normalSprite", b.normalSprite);
        tmpl::Read(p, "hoverSprite", b.hoverSprite);
        tmpl::Read(p, "pressedSprite", b.pressedSprite);
        tmpl::Read(p, "disabledSprite", b.disabledSprite);
        tmpl::Read(p, "pressScale", b.pressScale);
        bool enabled = true;
        tmpl::Read(p, "isEnabled", enabled);
        if (!enabled) b.SetEnabled(false);
    });
    Templates::Register<UIEventListener>("UIEventListener", nullptr);
    Templates::Register<UIGrid>("UIGrid", [](UIGrid& g, const json& p, TemplateContext& ctx) {
        ReadEnum<UIGrid::Arrangement>(p, "arrangement",
                                      {{"Horizontal", UIGrid::Arrangement::Horizontal}, {"Vertical", UIGrid::Arrangement::Vertical}},
                                      g.arrangement, ctx);
        ReadSorting(p, g.sorting, ctx);
        ReadPivot(p, "pivot", g.pivot, ctx);
        tmpl::Read(p, "cellWidth", g.cellWidth);
        tmpl::Read(p, "cellHeight", g.cellHeight);
        tmpl::Read(p, "maxPerLine", g.maxPerLine);
        tmpl::Read(p, "hideInactive", g.hideInactive);
    });
    Templates::Register<UITable>("UITable", [](UITable& t, const json& p, TemplateContext& ctx) {
        tmpl::Read(p, "columns", t.columns);
        ReadEnum<UITable::Direction>(p, "direction", {{"Down", UITable::Direction::Down}, {"Up", UITable::Direction::Up}},
                                     t.direction, ctx);
        ReadSorting(p, t.sorting, ctx);
        ReadPivot(p, "pivot", t.pivot, ctx);
        tmpl::Read(p, "padding", t.padding);
        tmpl::Read(p, "hideInactive", t.hideInactive);
    });
    Templates::Register<UIScrollView>("UIScrollView", [](UIScrollView& s, const json& p, TemplateContext& ctx) {
        ReadEnum<UIScrollView::Movement>(p, "movement",
                                         {{"Horizontal", UIScrollView::Movement::Horizontal},
                                          {"Vertical", UIScrollView::Movement::Vertical},
                                          {"Unrestricted", UIScrollView::Movement::Unrestricted}},
                                         s.movement, ctx);
        ReadEnum<UIScrollView::DragEffect>(p, "dragEffect",
                                           {{"None", UIScrollView::DragEffect::None},
                                            {"Momentum", UIScrollView::DragEffect::Momentum},
                                            {"MomentumAndSpring", UIScrollView::DragEffect::MomentumAndSpring}},
                                           s.dragEffect, ctx);
        ReadPivot(p, "contentPivot", s.contentPivot, ctx);
        tmpl::Read(p, "restrictWithinPanel", s.restrictWithinPanel);
        tmpl::Read(p, "disableDragIfFits", s.disableDragIfFits);
        tmpl::Read(p, "dampenStrength", s.dampenStrength);
        tmpl::Read(p, "springStrength", s.springStrength);
    });
    Templates::Register<UIDragScrollView>("UIDragScrollView", nullptr);
    Templates::Register<UIWrapContent>("UIWrapContent", [](UIWrapContent& w, const json& p, TemplateContext&) {
        tmpl::Read(p, "itemSize", w.itemSize);
        tmpl::Read(p, "minIndex", w.minIndex);
        tmpl::Read(p, "maxIndex", w.maxIndex);
    });
    Templates::Register<UICenterOnChild>("UICenterOnChild", [](UICenterOnChild& c, const json& p, TemplateContext&) {
        tmpl::Read(p, "springStrength", c.springStrength);
    });
    Templates::Register<UIDragDropItem>("UIDragDropItem", [](UIDragDropItem& d, const json& p, TemplateContext& ctx) {
        ReadEnum<UIDragDropItem::Restriction>(p, "restriction",
                                              {{"None", UIDragDropItem::Restriction::None},
                                               {"Horizontal", UIDragDropItem::Restriction::Horizontal},
                                               {"Vertical", UIDragDropItem::Restriction::Vertical},
                                               {"PressAndHold", UIDragDropItem::Restriction::PressAndHold}},
                                              d.restriction, ctx);
        tmpl::Read(p, "pressAndHoldDelay", d.pressAndHoldDelay);
        tmpl::Read(p, "cloneOnDrag", d.cloneOnDrag);
        tmpl::Read(p, "interactable", d.interactable);
        ReadObject(p, "dragRoot", d.dragRoot, ctx);
    });
    Templates::Register<UIInput>("UIInput", [](UIInput& in, const json& p, TemplateContext& ctx) {
        ReadObject(p, "label", in.labelObject, ctx);
        tmpl::Read(p, "defaultText", in.defaultText);
        tmpl::Read(p, "characterLimit", in.characterLimit);
        tmpl::Read(p, "caretBlink", in.caretBlink);
        ReadEnum<UIInput::InputType>(p, "inputType", {{"Standard", UIInput::InputType::Standard}, {"Email", UIInput::InputType::Email}},
                                     in.inputType, ctx);
        if (p.contains("activeTextColor")) {
            Color c;
            tmpl::Read(p, "activeTextColor", c);
            in.activeTextColor = c;
        }
    });
    Templates::Register<UIPopupList>("UIPopupList", [](UIPopupList& l, const json& p, TemplateContext& ctx) {
        if (p.contains("items") && p["items"].is_array()) {
            for (const auto& item : p["items"]) {
                if (item.is_string()) l.items.push_back(item.get<std::string>());
            }
        }
        if (p.contains("itemTexts") && p["itemTexts"].is_array()) {
            for (const auto& text : p["itemTexts"]) l.itemTexts.push_back(text.is_string() ? text.get<std::string>() : std::string());
        }
        ReadObject(p, "textLabel", l.textLabelObject, ctx);
        tmpl::Read(p, "itemTemplate", l.itemTemplate);
        tmpl::Read(p, "atlas", l.atlas);
        tmpl::Read(p, "backgroundSprite", l.backgroundSprite);
        tmpl::Read(p, "itemHeight", l.itemHeight);
        tmpl::Read(p, "width", l.width);
        tmpl::Read(p, "fontSize", l.fontSize);
        tmpl::Read(p, "textColor", l.textColor);
        tmpl::Read(p, "highlightColor", l.highlightColor);
        std::string value;
        tmpl::Read(p, "value", value);
        if (!value.empty()) l.Set(value, false);
    });
}

}  // namespace engine
