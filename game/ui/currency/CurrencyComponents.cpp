/*
 * Makes the effect's window and its collect component available to templates. For the window only
 * object names are stored here; CurrencyAnimView turns them into objects in OnCreatWindow. The
 * collect component takes its tuning values directly.
 */
#include "game/ui/currency/CurrencyComponents.h"

#include "engine/ui/Templates.h"
#include "game/ui/currency/CurrencyAnimView.h"
#include "game/ui/currency/UICurrencyCollect.h"

#include <string>

using engine::MemberReader;
using engine::TemplateContext;
using nlohmann::json;

namespace {

// Entry i serves animation type i, so the order is cash, money, rose. A list of two leaves the
// rose's slot unnamed, and a non-string entry likewise leaves its slot as it was. A list that is
// too long is reported and none of it is used.
void ReadNames(MemberReader& p, const char* key, std::array<std::string, 3>& out, TemplateContext& ctx) {
    const json* names = p.Get(key);
    if (!names) return;
    if (!names->is_array() || names->size() > out.size()) {
        ctx.Error(std::string("CurrencyAnimView: \"") + key + "\" is not a list of up to three object names");
        return;
    }
    for (std::size_t i = 0; i < names->size(); ++i) {
        if ((*names)[i].is_string()) out[i] = (*names)[i].get<std::string>();
    }
}

}  // namespace

void RegisterCurrencyComponents() {
    WindowBase::RegisterWindowType<CurrencyAnimView>("CurrencyAnimView", [](CurrencyAnimView& view, MemberReader& p, TemplateContext& ctx) {
        p.Read("_ItemSpawnParent", view.spawnParentName);
        p.Read("_UICurrencyCollect", view.collectName);
        ReadNames(p, "_ItemMainPos", view.mainPosNames, ctx);
        ReadNames(p, "_ItemCommonPos", view.commonPosNames, ctx);
    });
    engine::Templates::Register<UICurrencyCollect>("UICurrencyCollect", [](UICurrencyCollect& c, MemberReader& p, TemplateContext&) {
        p.Read("range", c.range);
        p.Read("timeToBoom", c.timeToBoom);
        p.Read("speedToCollect", c.speedToCollect);
        p.Read("maxTime", c.maxTime);
        p.Read("maxCount", c.maxCount);
    });
}
