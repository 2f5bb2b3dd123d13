/*
 * Ties template component names to window classes, so that a template naming one of them can be
 * built into the matching view. Most types need just their name, while LoadingView also passes a
 * reader for its extra member.
 */
#include "game/ui/smallwindows/SmallWindowComponents.h"

#include "game/ui/smallwindows/HintView.h"
#include "game/ui/smallwindows/LoadingView.h"
#include "game/ui/smallwindows/NetLoadingView.h"
#include "game/ui/smallwindows/RateUsView.h"
#include "game/ui/smallwindows/SettingView.h"
#include "game/ui/smallwindows/WaitingView.h"
#include "game/ui/smallwindows/WarningView.h"

void RegisterSmallWindowComponents() {
    WindowBase::RegisterWindowType<LoadingView>("LoadingView", [](LoadingView& view, engine::MemberReader& p, engine::TemplateContext&) {
        // Runs per view built from a template and copies the template's value into that view.
        p.Read("loadingTime", view.loadingTime);
    });
    WindowBase::RegisterWindowType<HintView>("HintView");
    WindowBase::RegisterWindowType<WaitingView>("WaitingView");
    WindowBase::RegisterWindowType<WarningView>("WarningView");
    WindowBase::RegisterWindowType<NetLoadingView>("NetLoadingView");
    WindowBase::RegisterWindowType<SettingView>("SettingView");
    WindowBase::RegisterWindowType<RateUsView>("RateUsView");
}
