/*
 * Connects template data to the widget components: one registration per type pairs the name used
 * in templates with a function that copies keys into the new component's members. Plain values are
 * read on the spot and enumerations go through ReadEnum, which checks them against a list of
 * names. References to other objects are only noted by ReadObject and filled in later through
 * ctx.Defer, so they are not yet set while a reader function runs. Callbacks such as onReposition
 * have no key here and are assigned from code.
 */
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
void ReadEnum(MemberReader& p, const char* key, std::initializer_list<std::pair<const char*, E>> names, E& out,
              TemplateContext& ctx) {
    const json* found = p.Get(key);
    // A missing key is no error; the member keeps the default from its class.
    if (!found) return;
    // A value that is not a string skips the search and ends at the same error as an unknown name.
    if (found->is_string()) {
        const std::string text = found->get<std::string>();
        for (const auto& [name, value] : names) {
            // The match is exact, including case: "vertical" does not select Vertical, so it is
            // reported and the member stays unchanged.
            if (text == name) {
                out = value;
                return;
            }
        }
    }
    // The value is dumped as JSON, so the message shows its type too: a string appears in quotes,
    // a number without.
    ctx.Error(std::string("unknown value of \"") + key + "\": " + found->dump());
}

void ReadPivot(MemberReader& p, const char* key, Pivot& out, TemplateContext& ctx) {
    // The names are the only link between template text and enumerators, so a new Pivot value
    // needs a pair here before templates can use it.
    ReadEnum<Pivot>(p, key,
                    {{"TopLeft", Pivot::TopLeft}, {"Top", Pivot::Top}, {"TopRight", Pivot::TopRight},
                     {"Left", Pivot::Left}, {"Center", Pivot::Center}, {"Right", Pivot::Right},
                     {"BottomLeft", Pivot::BottomLeft}, {"Bottom", Pivot::Bottom}, {"BottomRight", Pivot::BottomRight}},
                    out, ctx);
}

// Shared by UIGrid and UITable, whose sorting members are both passed as LayoutSorting. The custom
// comparer of UITable cannot be chosen by name here.
void ReadSorting(MemberReader& p, LayoutSorting& out, TemplateContext& ctx) {
    ReadEnum<LayoutSorting>(p, "sorting", {{"None", LayoutSorting::None}, {"Alphabetic", LayoutSorting::Alphabetic}}, out, ctx);
}

// Resolves the object named by `key` once the tree exists; a name that is not there is reported.
void ReadObject(MemberReader& p, const char* key, WeakRef<GameObject>& out, TemplateContext& ctx) {
    std::string name;
    if (!p.Read(key, name)) return;
    // The lambda runs after this function has returned. The name is therefore copied, while `out`
    // and `ctx` are held by reference and must still exist then: the component may not be moved or
    // freed before the deferred work is done. The key is kept as a bare pointer, which suits the
    // string literals passed here.
    ctx.Defer([&out, &ctx, name, key] {
        GameObject* found = ctx.Find(name);
        if (!found) ctx.Error(std::string("\"") + key + "\" names no object '" + name + "'");
        // Assigned even when the search failed, so an unknown name leaves the reference empty.
        out = found;
    });
}

}  // namespace

// Has to run before templates that use these names are built. The names given here are what
// templates refer to, so renaming one breaks the templates that use it.
void RegisterWidgetComponents() {
    Templates::Register<UIButton>("UIButton", [](UIButton& b, MemberReader& p, TemplateContext& ctx) {
        ReadObject(p, "tweenTarget", b.tweenTarget, ctx);
        p.Read("hover", b.hover);
        p.Read("pressed", b.pressed);
        p.Read("disabledColor", b.disabledColor);
        p.Read("normalSprite", b.normalSprite);
        p.Read("hoverSprite", b.hoverSprite);
        p.Read("pressedSprite", b.pressedSprite);
        p.Read("disabledSprite", b.disabledSprite);
        p.Read("pressScale", b.pressScale);
        // Starts as true so that a missing key leaves the button alone. SetEnabled comes after the
        // colours and sprites, which are then already in place, but tweenTarget is still
        // unresolved at this point.
        bool enabled = true;
        p.Read("isEnabled", enabled);
        if (!enabled) b.SetEnabled(false);
    });
    // No reader function: the component has no members that a template sets.
    Templates::Register<UIEventListener>("UIEventListener", nullptr);
    Templates::Register<UIGrid>("UIGrid", [](UIGrid& g, MemberReader& p, TemplateContext& ctx) {
        ReadEnum<UIGrid::Arrangement>(p, "arrangement",
                                      {{"Horizontal", UIGrid::Arrangement::Horizontal}, {"Vertical", UIGrid::Arrangement::Vertical}},
                                      g.arrangement, ctx);
        ReadSorting(p, g.sorting, ctx);
        ReadPivot(p, "pivot", g.pivot, ctx);
        p.Read("cellWidth", g.cellWidth);
        p.Read("cellHeight", g.cellHeight);
        p.Read("maxPerLine", g.maxPerLine);
        p.Read("hideInactive", g.hideInactive);
    });
    Templates::Register<UITable>("UITable", [](UITable& t, MemberReader& p, TemplateContext& ctx) {
        // A missing key keeps 0, which puts the children in one row.
        p.Read("columns", t.columns);
        ReadEnum<UITable::Direction>(p, "direction", {{"Down", UITable::Direction::Down}, {"Up", UITable::Direction::Up}},
                                     t.direction, ctx);
        ReadSorting(p, t.sorting, ctx);
        ReadPivot(p, "pivot", t.pivot, ctx);
        // One value for the whole table: x goes on the left and right of a cell, y above and
        // below, so neighbouring cells are two paddings apart.
        p.Read("padding", t.padding);
        p.Read("hideInactive", t.hideInactive);
    });
    // With no keys at all the result is a vertical list with momentum and spring whose content
    // starts at the top left.
    Templates::Register<UIScrollView>("UIScrollView", [](UIScrollView& s, MemberReader& p, TemplateContext& ctx) {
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
        p.Read("restrictWithinPanel", s.restrictWithinPanel);
        p.Read("disableDragIfFits", s.disableDragIfFits);
        // Both strengths are rates per second; a higher value makes the content settle sooner.
        p.Read("dampenStrength", s.dampenStrength);
        p.Read("springStrength", s.springStrength);
    });
    Templates::Register<UIDragScrollView>("UIDragScrollView", nullptr);
    // The defaults for both indices are 0, which means an endless list; a list with ends needs
    // them to differ. A minIndex of -19 alone gives a vertical list the 20 slots from 0 down to
    // -19. The rows stay unfilled until code sets onInitializeItem.
    Templates::Register<UIWrapContent>("UIWrapContent", [](UIWrapContent& w, MemberReader& p, TemplateContext&) {
        p.Read("itemSize", w.itemSize);
        p.Read("minIndex", w.minIndex);
        p.Read("maxIndex", w.maxIndex);
    });
    Templates::Register<UICenterOnChild>("UICenterOnChild", [](UICenterOnChild& c, MemberReader& p, TemplateContext&) {
        p.Read("springStrength", c.springStrength);
    });
    Templates::Register<UIDragDropItem>("UIDragDropItem", [](UIDragDropItem& d, MemberReader& p, TemplateContext& ctx) {
        ReadEnum<UIDragDropItem::Restriction>(p, "restriction",
                                              {{"None", UIDragDropItem::Restriction::None},
                                               {"Horizontal", UIDragDropItem::Restriction::Horizontal},
                                               {"Vertical", UIDragDropItem::Restriction::Vertical},
                                               {"PressAndHold", UIDragDropItem::Restriction::PressAndHold}},
                                              d.restriction, ctx);
        p.Read("pressAndHoldDelay", d.pressAndHoldDelay);
        p.Read("cloneOnDrag", d.cloneOnDrag);
        p.Read("interactable", d.interactable);
        // Resolved late because the root may stand anywhere in the tree, including after this
        // object.
        ReadObject(p, "dragRoot", d.dragRoot, ctx);
    });
    Templates::Register<UIInput>("UIInput", [](UIInput& in, MemberReader& p, TemplateContext& ctx) {
        ReadObject(p, "label", in.labelObject, ctx);
        p.Read("defaultText", in.defaultText);
        p.Read("characterLimit", in.characterLimit);
        p.Read("caretBlink", in.caretBlink);
        ReadEnum<UIInput::InputType>(p, "inputType", {{"Standard", UIInput::InputType::Standard}, {"Email", UIInput::InputType::Email}},
                                     in.inputType, ctx);
        // The member is touched only when the key is present, so without it the component's own
        // default stays. The colour is read into a local first and then assigned as a whole.
        if (p.Has("activeTextColor")) {
            Color c;
            p.Read("activeTextColor", c);
            in.activeTextColor = c;
        }
    });
    Templates::Register<UIPopupList>("UIPopupList", [](UIPopupList& l, MemberReader& p, TemplateContext& ctx) {
        // A value of the wrong type is reported and adds nothing, while a missing key is passed
        // over silently.
        if (const json* items = p.Get("items"); items && !items->is_array()) {
            p.Mistyped("items", "a list of texts");
        } else if (items) {
            for (const auto& item : *items) {
                // Entries that are not strings are dropped, so ["a", 5, "b"] yields two items.
                if (item.is_string()) l.items.push_back(item.get<std::string>());
            }
        }
        if (const json* texts = p.Get("itemTexts"); texts && !texts->is_array()) {
            p.Mistyped("itemTexts", "a list of texts");
        } else if (texts) {
            // Here an entry that is not a string becomes an empty text instead, so the entries
            // after it keep their index.
            for (const auto& text : *texts) l.itemTexts.push_back(text.is_string() ? text.get<std::string>() : std::string());
        }
        ReadObject(p, "textLabel", l.textLabelObject, ctx);
        p.Read("itemTemplate", l.itemTemplate);
        p.Read("atlas", l.atlas);
        p.Read("backgroundSprite", l.backgroundSprite);
        p.Read("itemHeight", l.itemHeight);
        p.Read("width", l.width);
        p.Read("fontSize", l.fontSize);
        p.Read("textColor", l.textColor);
        p.Read("highlightColor", l.highlightColor);
        std::string value;
        p.Read("value", value);
        // Applied last, once the items and their texts have been filled. An empty or missing value
        // makes no call, so the list keeps its initial state; the label given by textLabel is not
        // resolved yet.
        if (!value.empty()) l.Set(value, false);
    });
}

}  // namespace engine
