#include "game/ui/mainview/MainViewComponents.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/ui/Templates.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/widgets/UIButton.h"
#include "game/ui/mainview/AvatorItem.h"
#include "game/ui/mainview/MainView.h"

using engine::TemplateContext;
using nlohmann::json;

namespace {

// Resolves `key` (an object name) to a component of that object when the panel wakes.
template <typename T>
void Part(AvatorItem& owner, const json& p, const char* key, T*& out, TemplateContext& ctx) {
    if (!p.contains(key)) return;
    const std::string name = p[key].is_string() ? p[key].get<std::string>() : std::string();
    ctx.Defer([&owner, &out, name, key, &ctx] {
        engine::GameObject* found = ctx.Find(name);
        if (!found) {
            ctx.Error(std::string(key) + ": no object '" + name + "'");
            return;
        }
        const std::string where = ctx.path();
        owner.AddRef([&out, found, name, key, where] {
            out = found->GetComponent<T>();
            if (!out) engine::Log::Error("template '" + where + "': " + key + ": '" + name + "' lacks the component");
        });
    });
}

}  // namespace

void RegisterMainViewComponents() {
    WindowBase::RegisterWindowType<MainView>("MainView", [](MainView& view, const json& p, TemplateContext&) {
        engine::tmpl::Read(p, "_MapBtn", view._MapBtnName);
        engine::tmpl::Read(p, "_QuickBuySprite", view._QuickBuySpriteName);
        engine::tmpl::Read(p, "_MysteriousBox", view._MysteriousBoxName);
        engine::tmpl::Read(p, "_RedeemBtn", view._RedeemBtnName);
    });
    engine::Templates::Register<AvatorItem>("AvatorItem", [](AvatorItem& item, const json& p, TemplateContext& ctx) {
        Part(item, p, "_CashLabel", item._CashLabel, ctx);
        Part(item, p, "_LevelLabel", item._LevelLabel, ctx);
        Part(item, p, "_LevelBar", item._LevelBar, ctx);
        Part(item, p, "_SettingBtn", item._SettingBtn, ctx);
    });
}
