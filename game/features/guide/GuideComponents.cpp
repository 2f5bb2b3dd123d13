#include "game/features/guide/GuideComponents.h"

#include "game/features/guide/GuideView.h"

void RegisterGuideComponents() {
    WindowBase::RegisterWindowType<GuideView>("GuideView", [](GuideView& view, const nlohmann::json& p, engine::TemplateContext&) {
        engine::tmpl::Read(p, "maskHalfWidth", view.maskHalfWidth);
        engine::tmpl::Read(p, "maskHalfHeight", view.maskHalfHeight);
    });
}
