#include "game/app/boot/GameApp.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Templates.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/tween/Motion.h"
#include "game/app/autoplay/AutoplayBot.h"
#include "game/app/boot/FeatureList.h"
#include "game/app/boot/LayerHooks.h"
#include "game/app/boot/ResourceCheck.h"
#include "game/app/boot/SaveKeeping.h"
#include "game/app/preview/WindowPreview.h"
#include "game/app/startup/GameControllor.h"
#include "game/app/startup/GameExcutionState.h"
#include "game/features/board/BoardViewComponents.h"
#include "game/features/board/CashItem.h"
#include "game/features/board/CoinsItem.h"
#include "game/network/NetworkManager.h"
#include "game/persistence/LocalPrefsManager.h"
#include "game/persistence/SavedValueCheck.h"
#include "game/runtime/access/AccessSettings.h"
#include "game/runtime/sound/SoundManager.h"
#include "game/ui/GameUIComponents.h"
#include "game/ui/currency/CurrencyComponents.h"
#include "game/ui/mainview/MainViewComponents.h"
#include "game/ui/smallwindows/SmallWindowComponents.h"

#include <filesystem>
#include <optional>

namespace {
std::string bootFailure;

// Flags are saved like a choice in the settings window, before the scene reads them.
void ApplyAccessOptions(const GameAppOptions& options) {
    auto& prefs = LocalPrefsManager::Instance();
    if (options.reducedMotion) prefs.SetReducedMotion(*options.reducedMotion);
    if (options.keepWindowsOpen) prefs.SetKeepWindowsOpen(*options.keepWindowsOpen);
    if (options.musicVolume) prefs.SetMusicVolume(SoundManager::StepVolume(*options.musicVolume));
    if (options.soundVolume) prefs.SetSoundVolume(SoundManager::StepVolume(*options.soundVolume));
    if (options.textScale) prefs.SetTextScale(*options.textScale);
    AccessSettings::Apply();
}
}  // namespace

const std::string& GameApp::BootFailure() { return bootFailure; }

bool GameApp::Boot(const GameAppOptions& options) {
    bootFailure.clear();
    engine::RuntimePlatform platform{};
    if (!engine::Application::ParsePlatform(options.platform, platform)) {
        engine::Log::Error("unknown platform '" + options.platform + "' (use android, ios or editor)");
        return false;
    }
    engine::Application::SetPlatform(platform);
    if (options.textScale && !AccessSettings::IsTextScale(*options.textScale)) {
        engine::Log::Error("text scale " + std::to_string(*options.textScale) + " is not offered (use 100, 125 or 150)");
        return false;
    }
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
    // Before the save is touched and before any routine runs: a rule table missing or cut short
    // must stop the start, not a manager halfway through its first frames.
    if (const std::string problem = ResourceCheck::FirstProblem(); !problem.empty()) {
        bootFailure = "cannot start: " + problem;
        // The player reads the line the program prints; the file keeps it for later.
        const bool console = engine::Log::consoleEnabled();
        engine::Log::SetConsoleEnabled(false);
        engine::Log::Error(bootFailure);
        engine::Log::SetConsoleEnabled(console);
        engine::Log::CloseFile();
        return false;
    }
    // A store that cannot be written plays from memory; the save notices tell the player.
    if (!OpenStore(dataDir))
        engine::Log::Warning("the preference store in " + dataDir + " cannot be written; playing from memory");
    if (!options.server.empty()) NetworkManager::SetServerOverride(options.server);
    ApplyAccessOptions(options);
    // The features first: they put their windows in the table the preview names.
    RegisterComponents();
    if (!CheckLayerHooks()) return false;
    std::optional<WindowID> preview;
    if (!options.openWindow.empty()) {
        std::string error;
        preview = WindowPreview::Parse(options.openWindow, error);
        if (!preview) {
            engine::Log::Error(error);
            return false;
        }
    }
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
        InstallLayerHooks();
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

bool GameApp::OpenStore(const std::string& dataDir) {
    engine::PlayerPrefs::SetValueCheck(SavedValueCheck::FromSettings());
    const bool writable = engine::PlayerPrefs::Open(dataDir);
    // The saved reduced-motion and text-size choices hold from the first frame.
    AccessSettings::Apply();
    return writable;
}

void GameApp::ResetProcess() {
    engine::World::Reset();
    engine::ResetRegistry::ResetAll();
    engine::PlayerPrefs::Close();
    engine::Time::Reset();
    engine::Application::Reset();
    engine::Screen::Reset();
    engine::Motion::SetReduced(false);
    engine::UILabel::SetTextScale(1.0f);
    GameExcutionState::gameState = GameState::UnStart;
}

void GameApp::Shutdown() {
    engine::World::Current().Quit();
    engine::PlayerPrefs::Close();
    engine::Log::Info("Plateful stopped");
    engine::Log::CloseFile();
}
