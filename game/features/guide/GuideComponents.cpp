/*
 * Makes the guide window available to templates and lets its template set how far the mask panes
 * reach.
 */
#include "game/features/guide/GuideComponents.h"

#include "game/features/guide/GuideView.h"

void RegisterGuideComponents() {
    WindowBase::RegisterWindowType<GuideView>("GuideView", [](GuideView& view, engine::MemberReader& p, engine::TemplateContext&) {
        p.Read("maskHalfWidth", view.maskHalfWidth);
        p.Read("maskHalfHeight", view.maskHalfHeight);
    });
}
