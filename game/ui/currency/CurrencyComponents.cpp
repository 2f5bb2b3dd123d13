#include "game/ui/currency/CurrencyComponents.h"

#include "engine/ui/Templates.h"
#include "game/ui/currency/CurrencyAnimView.h"
#include "game/ui/currency/UICurrencyCollect.h"

#include <string>

using engine::TemplateContext;
using nlohmann::json;

namespace {

void ReadNames(const json& p, const char* key, std::array<std::string, 3>& out, TemplateContext& ctx) {
    if (!p.contains(key)) return;
    if (!p[key].is_array() || p[key].size() > out.size()) {
        ctx.Error(std::string("CurrencyAnimView: \"") + key + "\" is not a list of up to three object names");
        return;
    }
    for (std::size_t i = 0; i < p[key].size(); ++i) {
        if (p[key][i].is_string()) out[i] = p[key][i].get<std::string>();
    }
}

}  // namespace

void RegisterCurrencyComponents() {
    WindowBase::RegisterWindowType<CurrencyAnimView>("CurrencyAnimView", [](CurrencyAnimView& view, const json& p, TemplateContext& ctx) {
        engine::tmpl::Read(p, "_ItemSpawnParent", view.spawnParentName);
        engine::tmpl::Read(p, "_UICurrencyCollect", view.collectName);
        ReadNames(p, "_ItemMainPos", view.mainPosNames, ctx);
        ReadNames(p, "_ItemCommonPos", view.commonPosNames, ctx);
    });
    engine::Templates::Register<UICurrencyCollect>("UICurrencyCollect", [](UICurrencyCollect& c, const json& p, TemplateContext&) {
        engine::tmpl::Read(p, "range", c.range);
        engine::tmpl::Read(p, "timeToBoom", c.timeToBoom);
        engine::tmpl::Read(p, "speedToCollect", c.speedToCollect);
        engine::tmpl::Read(p, "maxTime", c.maxTime);
        engine::tmpl::Read(p, "maxCount", c.maxCount);
    });
}
