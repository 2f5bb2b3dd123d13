/*
 * Connects template data to the main window and the player panel by giving each type a callback
 * that copies the template's members into a new object.
 */
#include "game/ui/mainview/MainViewComponents.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Templates.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/widgets/UIButton.h"
#include "game/ui/base/TemplateRefs.h"
#include "game/ui/mainview/AvatorItem.h"
#include "game/ui/mainview/MainView.h"

using engine::MemberReader;
using engine::TemplateContext;
using nlohmann::json;

void RegisterMainViewComponents() {
    WindowBase::RegisterWindowType<MainView>("MainView", [](MainView& view, MemberReader& p, TemplateContext&) {
        // The template member is called _MapBtn but holds an object's name, so it goes into
        // _MapBtnName; MainView::OnShowWindow later turns the name into a pointer.
        p.Read("_MapBtn", view._MapBtnName);
        p.Read("_QuickBuySprite", view._QuickBuySpriteName);
        p.Read("_MysteriousBox", view._MysteriousBoxName);
        p.Read("_RedeemBtn", view._RedeemBtnName);
    });
    engine::Templates::Register<AvatorItem>("AvatorItem", [](AvatorItem& item, MemberReader& p, TemplateContext& ctx) {
        // These members are pointers to widgets, so they go through TemplatePart with the item and
        // the context instead of a plain Read.
        TemplatePart(item, p, "_CashLabel", item._CashLabel, ctx);
        TemplatePart(item, p, "_LevelLabel", item._LevelLabel, ctx);
        TemplatePart(item, p, "_LevelBar", item._LevelBar, ctx);
        TemplatePart(item, p, "_SettingBtn", item._SettingBtn, ctx);
    });
}
