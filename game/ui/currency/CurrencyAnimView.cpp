/*
 * Resolves the template's object names once at creation, then on showing checks the context, picks
 * the target for the currency and starts the collect component. A request that fails a check
 * closes the window without starting the effect. Otherwise the collect component's finish callback
 * closes it.
 */
#include "game/ui/currency/CurrencyAnimView.h"

#include "engine/core/GameObject.h"
#include "game/core/Debugger.h"
#include "game/ui/currency/UICurrencyCollect.h"
#include "game/ui/facade/GameUIUtils.h"
#include "game/ui/manager/UICenterMasterManager.h"

using engine::GameObject;

void CurrencyAnimView::OnCreatWindow() {
    _ItemSpawnParent = FindObject(spawnParentName);
    for (std::size_t i = 0; i < 3; ++i) {
        // An unnamed slot stays null, which OnShowWindow later reports as a missing target.
        _ItemMainPos[i] = mainPosNames[i].empty() ? nullptr : FindObject(mainPosNames[i]);
        _ItemCommonPos[i] = commonPosNames[i].empty() ? nullptr : FindObject(commonPosNames[i]);
    }
    if (GameObject* holder = FindObject(collectName)) _UICurrencyCollect = holder->GetComponent<UICurrencyCollect>();
}

void CurrencyAnimView::OnShowWindow(ContextPtr baseWindowContextData) {
    // The cast gives null both for no context and for a context of another type.
    currencuAniModel = std::dynamic_pointer_cast<CurrencuAniModel>(baseWindowContextData);
    if (!currencuAniModel || !_UICurrencyCollect || !_ItemSpawnParent) {
        Debugger::LogError("CurrencyAnimView: no animation model or no collect component");
        GameUIUtils::CloseWindow(WindowID::CurrencyAnimView);
        return;
    }
    const bool mainView = currencuAniModel->rewardViewType == CurrencuAniModel::RewardViewType::MainView;
    if (!mainView && currencuAniModel->rewardViewType != CurrencuAniModel::RewardViewType::CommonView) {
        GameUIUtils::CloseWindow(WindowID::CurrencyAnimView);
        return;
    }
    const auto type = static_cast<int>(currencuAniModel->animationType);
    // Must come before the lookups below, since the type indexes arrays of three.
    if (type < 0 || type > 2) {
        GameUIUtils::CloseWindow(WindowID::CurrencyAnimView);
        return;
    }
    // Money on the main view is type 1, so it takes _ItemMainPos[1] and the counter "MoneyIcon".
    GameObject* target = (mainView ? _ItemMainPos : _ItemCommonPos)[static_cast<std::size_t>(type)];
    if (!target) {
        Debugger::LogError("CurrencyAnimView: no target for animation type " + std::to_string(type));
        GameUIUtils::CloseWindow(WindowID::CurrencyAnimView);
        return;
    }
    // Has to move the target before its localPosition is read below, or the icons would fly to the
    // template's place.
    if (mainView) FollowMainViewCounter(*target, MAIN_VIEW_COUNTERS[static_cast<std::size_t>(type)]);
    _UICurrencyCollect->TopCurrencyCollect(currencuAniModel->animationType, _ItemSpawnParent->transform().localPosition,
                                           target->transform().localPosition, currencuAniModel->TransformExPos);
    _UICurrencyCollect->SetFinishCallback([] { GameUIUtils::CloseWindow(WindowID::CurrencyAnimView); });
}

// Any missing link, including the rose's empty name or a hidden counter, leaves the target where
// it was. The position is copied in world space because the counter belongs to another window's
// tree.
void CurrencyAnimView::FollowMainViewCounter(GameObject& target, const char* counterName) {
    if (!counterName || !*counterName || !UICenterMasterManager::HasInstance()) return;
    UIWindowBase* mainView = UICenterMasterManager::Instance().GetGameWindow(WindowID::MainView);
    if (!mainView) return;
    GameObject* counter = mainView->gameObject().FindInChildren(counterName);
    if (!counter || !counter->activeInHierarchy()) return;
    target.transform().SetPosition(counter->transform().position());
}
