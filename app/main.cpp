// plateful: the game. See README.md for the flags.
#include "engine/audio/Audio.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/MainLoop.h"
#include "engine/render/RenderSystem.h"
#include "game/app/autoplay/GameSummary.h"
#include "game/app/boot/GameApp.h"
#include "game/app/boot/ProductIdentity.h"
#include "game/app/boot/SaveCommands.h"
#include "game/app/preview/WindowPreview.h"

#include <CLI/CLI.hpp>

#include <csignal>
#include <cstdio>

namespace {

void OnSignal(int) { engine::MainLoop::RequestStop(); }

}  // namespace

int main(int argc, char** argv) {
    ApplyProductIdentity();  // the game's names first: the data folder, the log and resources follow them
    CLI::App cli{"Plateful - an idle merge game"};
    GameAppOptions app;
    bool headless = false, summary = false, listWindows = false;
    double seconds = 0, speed = 1;
    long long frames = 0;
    std::string screenshot;

    cli.add_option("--data-dir", app.dataDir, "folder for saves and logs (default: per-user data folder)");
    cli.add_option("--resources", app.resourcesDir, "folder of the shipped resources");
    cli.add_option("--server", app.server, "game server as HOST:PORT");
    cli.add_option("--platform", app.platform, "platform profile: android, ios or editor")
        ->check(CLI::IsMember({"android", "ios", "editor"}));
    cli.add_flag("--headless", headless, "no window and no sound");
    cli.add_option("--seconds", seconds, "quit after this much game time")->check(CLI::NonNegativeNumber);
    cli.add_option("--frames", frames, "quit after this many frames")->check(CLI::NonNegativeNumber);
    cli.add_option("--speed", speed, "game-clock scale")->check(CLI::PositiveNumber);
    cli.add_option("--screenshot", screenshot, "write a PNG of the last frame");
    cli.add_flag("--autoplay", app.autoplay, "let a bot play through the same input as a person");
    cli.add_flag("--summary", summary, "print a JSON summary on exit");
    cli.add_option("--open", app.openWindow, "show this window over the main view once loaded (a WindowID name: RewardView)");
    cli.add_option("--language", app.language, "the labels' language for this run: en, it, de, es or fr");
    cli.add_flag("--list-windows", listWindows, "print the names --open takes, one a line, and exit");
    // The save in and out of the data folder: no window, done at once.
    std::string exportSave, importSave;
    auto* exportOption = cli.add_option("--export-save", exportSave, "write a copy of the save to FILE and exit");
    cli.add_option("--import-save", importSave,
                   "check FILE and make it the save (the current one is kept in DATA/backups), then exit")
        ->excludes(exportOption);
    CLI11_PARSE(cli, argc, argv);
    if (!exportSave.empty()) return SaveCommands::Export(app, exportSave);
    if (!importSave.empty()) return SaveCommands::Import(app, importSave);

    if (listWindows) {
        if (!app.resourcesDir.empty()) engine::Application::SetResourcesPath(app.resourcesDir);
        for (WindowID id : WindowPreview::ShippedWindows()) std::printf("%s\n", WindowIDName(id).c_str());
        return 0;
    }

    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    bool windowed = false;
    if (!headless) {
        engine::Audio::UseMixer();
        windowed = engine::RenderSystem::CreateWindowed("Plateful");
        if (!windowed) {
            engine::Log::Warning("no display available: running headless");
            engine::Audio::UseSilent();
        }
    }
    if (!windowed && !screenshot.empty()) engine::RenderSystem::CreateOffscreen();

    if (!GameApp::Boot(app)) {
        engine::RenderSystem::Shutdown();
        return 1;
    }
    GameSummary::MarkRunStart();

    engine::MainLoopOptions loop;
    loop.seconds = seconds;
    loop.frames = frames;
    loop.speed = speed;
    if (windowed) {
        engine::MainLoop::Run(loop, [] { engine::RenderSystem::PumpEvents(); }, [] { engine::RenderSystem::DrawFrame(); });
    } else {
        engine::MainLoop::Run(loop);
    }

    int status = 0;
    if (!screenshot.empty() && !engine::RenderSystem::SaveScreenshot(screenshot)) {
        engine::Log::Error("could not write the screenshot " + screenshot);
        status = 1;
    }
    if (summary) std::printf("%s\n", GameSummary::Build().dump().c_str());
    GameApp::Shutdown();
    engine::Audio::Shutdown();  // the device closes before SDL itself goes
    engine::RenderSystem::Shutdown();
    return status;
}
