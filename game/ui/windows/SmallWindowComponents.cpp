/*
 * Ties each small window's name to the class that implements it, so that the template factory can
 * build it; this has to run before such a template is instantiated.
 */
#include "game/ui/windows/SmallWindowComponents.h"

#include "game/ui/windows/HintView.h"
#include "game/ui/windows/LoadingView.h"
#include "game/ui/windows/NetLoadingView.h"
#include "game/ui/windows/RateUsView.h"
#include "game/ui/windows/SettingView.h"
#include "game/ui/windows/WaitingView.h"
#include "game/ui/windows/WarningView.h"

void RegisterSmallWindowComponents() {
    // Only this window reads an extra member from its template; the others register without a
    // reader.
    WindowBase::RegisterWindowType<LoadingView>("LoadingView", [](LoadingView& view, engine::MemberReader& p, engine::TemplateContext&) {
        p.Read("loadingTime", view.loadingTime);
    });
    WindowBase::RegisterWindowType<HintView>("HintView");
    WindowBase::RegisterWindowType<WaitingView>("WaitingView");
    WindowBase::RegisterWindowType<WarningView>("WarningView");
    WindowBase::RegisterWindowType<NetLoadingView>("NetLoadingView");
    WindowBase::RegisterWindowType<SettingView>("SettingView");
    WindowBase::RegisterWindowType<RateUsView>("RateUsView");
}
