#include "game/app/startup/GameManager.h"

#include "engine/core/Application.h"
#include "engine/core/Screen.h"
#include "game/ads/MaxAdManager.h"
#include "game/analytics/AdjustHelper.h"
#include "game/analytics/UmengHelper.h"
#include "game/core/Debugger.h"
#include "game/network/Client.h"
#include "game/network/LoginHelper.h"
#include "game/persistence/LocalPrefsManager.h"
#include "game/registry/InstanceManager.h"
#include "game/ui/facade/GameUIUtils.h"
#include "game/ui/localization/LocalizationController.h"
#include "game/ui/pool/PoolManager.h"

std::string GameManager::FirstLaunchEventToken() { return AdjustHelper::Instance().FIRST_OPEN_APP; }

void GameManager::Awake() {
    MaxAdManager::Instance().Init();
    engine::Screen::sleepTimeout = engine::Screen::kNeverSleep;
    engine::Screen::targetFrameRate = 60;
    engine::Screen::orientation = engine::ScreenOrientation::Portrait;
    AdjustHelper::Instance().Init();
    UmengHelper::Init();
    PoolManager::Instance().Init();
    // The game's texts, in the language chosen last time, before the first window opens.
    LocalizationController::LoadGameTable();
    LocalizationController::RestoreSavedLanguage();
    InstanceManager::Instance().Init();
    HandleFirstLaunch();
}

void GameManager::HandleFirstLaunch() {
    auto& prefs = LocalPrefsManager::Instance();
    if (!prefs.IsFirstLaunch()) return;
    AdjustHelper::Instance().EventTrace(FirstLaunchEventToken());
    Debugger::TypeLog("first launch, version " + engine::Application::version(), DebuggerType::Default);
    prefs.SetIsFirstLaunch(false);
    prefs.SetDownloadVersion(engine::Application::version());
}

void GameManager::Start() {
    LoginHelper::Instance().LoginRetryAction(nullptr, nullptr);
    GameUIUtils::ShowWindow(WindowID::Loading);
    // The launch is the first arrival in the foreground; the window system reports no gain for it.
    OnApplicationFocus(true);
}

void GameManager::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) return;
    // A rewarded video on screen took the focus; its return is not the player coming back.
    if (!MaxAdManager::HasInstance() || !MaxAdManager::Instance().maxVideoAd) return;
    if (MaxAdManager::Instance().maxVideoAd->IsShowVideoAd) return;
    AdjustHelper::Instance().EventTrace(AdjustHelper::Instance().OPEN_APP);
    if (!LocalPrefsManager::Instance().UserId().empty()) Client::ReportActive();
}
