#include "game/app/boot/GameApp.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Templates.h"
#include "engine/ui/UIEventSystem.h"
#include "game/ads/AdsLoginConfig.h"
#include "game/ads/VideoHelper.h"
#include "game/analytics/KibanaEventDispatcher.h"
#include "game/app/autoplay/AutoplayBot.h"
#include "game/app/boot/DesktopKeys.h"
#include "game/app/boot/FeatureList.h"
#include "game/app/boot/SaveKeeping.h"
#include "game/app/preview/WindowPreview.h"
#include "game/app/startup/GameControllor.h"
#include "game/app/startup/GameExcutionState.h"
#include "game/board/view/BoardViewComponents.h"
#include "game/board/view/CashItem.h"
#include "game/board/view/CoinsItem.h"
#include "game/config/BigNumberSuffixes.h"
#include "game/network/NetworkDataManager.h"
#include "game/network/NetworkManager.h"
#include "game/progress/TaskManager.h"
#include "game/registry/InstanceManager.h"
#include "game/ui/GameUIComponents.h"
#include "game/ui/currency/CurrencyComponents.h"
#include "game/ui/facade/GameUIUtils.h"
#include "game/ui/mainview/MainViewComponents.h"
#include "game/ui/windows/SmallWindowComponents.h"

#include <filesystem>
#include <optional>

bool GameApp::Boot(const GameAppOptions& options) {
    engine::RuntimePlatform platform{};
    if (!engine::Application::ParsePlatform(options.platform, platform)) {
        engine::Log::Error("unknown platform '" + options.platform + "' (use android, ios or editor)");
        return false;
    }
    engine::Application::SetPlatform(platform);
    if (!options.resourcesDir.empty()) engine::Application::SetResourcesPath(options.resourcesDir);
    const std::string dataDir = options.dataDir.empty() ? engine::Application::DefaultDataPath() : options.dataDir;
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec) {
        engine::Log::Error("cannot create the data folder " + dataDir + ": " + ec.message());
        return false;
    }
    engine::Application::SetPersistentDataPath(dataDir);
    engine::Log::OpenFile(dataDir);
    engine::Log::Info("Plateful " + engine::Application::version() + " starting; data in " + dataDir +
                      ", resources in " + engine::Application::resourcesPath());
    if (!engine::PlayerPrefs::Open(dataDir)) {
        engine::Log::Error("the preference store could not be opened in " + dataDir);
        return false;
    }
    if (!options.server.empty()) NetworkManager::SetServerOverride(options.server);
    // The features first: they put their windows in the table the preview names.
    RegisterComponents();
    std::optional<WindowID> preview;
    if (!options.openWindow.empty()) {
        std::string error;
        preview = WindowPreview::Parse(options.openWindow, error);
        if (!preview) {
            engine::Log::Error(error);
            return false;
        }
    }
    InstallBigNumberSuffixes();
    GameControllor::RegisterScenes();
    if (!engine::World::Current().LoadScene(GameControllor::kFirstScene)) return false;
    if (!options.language.empty()) {
        std::string error;
        if (!WindowPreview::ApplyLanguage(options.language, error)) {
            engine::Log::Error(error);
            return false;
        }
    }
    if (preview) WindowPreview::Create(*preview);
    SaveKeeping::Install();
    if (options.autoplay) AutoplayBot::Create();
    return true;
}

void GameApp::RegisterComponents() { RegisterComponents(GameFeatures()); }

void GameApp::RegisterComponents(std::span<const Feature> features) {
    static bool done = false;
    if (!done) {
        done = true;
        WireLayers();
        RegisterGameUIComponents();  // windows, pools, screen helpers, localization
        RegisterSmallWindowComponents();
        RegisterCurrencyComponents();  // the fly-to-counter window and its pieces
        RegisterMainViewComponents();  // the main screen window and its player panel
        RegisterBoardViewComponents();  // the plates, dishes, trash can and coin counter
        // The coin and cash pieces a plate shows.
        engine::Templates::Register<CashItem>("CashItem", nullptr);
        engine::Templates::Register<CoinsItem>("CoinsItem", nullptr);
    }
    // Every time: a test may have left a feature out before.
    Features::Install(features);
}

void GameApp::WireLayers() {
    // Managers and the ad helper open windows through the window layer's opener.
    InstallGameUIWindowOpener();
    // The back key closes the top pop-up.
    engine::UIEventSystem::SetBackHandler([] { GameUIUtils::OnBackKey(); });
    // M mutes, F11 and Alt+Enter switch full screen.
    DesktopKeys::Install();
    // A watched video counts for the daily challenges once the task manager exists.
    VideoHelper::SetVideoWatchCounter([] {
        class TaskManager* tasks = InstanceManager::Instance().TaskManager();
        if (!tasks) return false;
        tasks->OnVideoWatch();
        return true;
    });
    // The login answer starts the event-report queue and configures the ads, in that order.
    NetworkDataManager::SetLoginConfigApplier([](const LoginModel& model) {
        KibanaEvent::KibanaEventDispatcher::Instance().Init(KibanaEvent::KibanaEventDispatcher::GetKibanaBaseModel());
        AdsLoginConfig::Apply(model.config);
    });
}

void GameApp::ResetProcess() {
    engine::World::Reset();
    engine::ResetRegistry::ResetAll();
    engine::PlayerPrefs::Close();
    engine::Time::Reset();
    engine::Application::Reset();
    engine::Screen::Reset();
    GameExcutionState::gameState = GameState::UnStart;
}

void GameApp::Shutdown() {
    engine::World::Current().Quit();
    engine::PlayerPrefs::Close();
    engine::Log::Info("Plateful stopped");
    engine::Log::CloseFile();
}
