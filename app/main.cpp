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

#include <BuildCommit.h>
#include <CLI/CLI.hpp>

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

namespace {

// Reads the command line, then either does one short job (save export, save import or window
// listing) and returns, or boots the game and runs the main loop until a limit or a stop request
// ends it. Options land in a GameAppOptions, handed to the boot and the save commands, and in
// locals that steer the loop, the screenshot and the summary. Order matters: window and sound are
// chosen before the boot, and the screenshot and summary are taken before shutdown. A signal only
// requests a stop, so the code after the loop still runs.
void OnSignal(int) { engine::MainLoop::RequestStop(); }

// When the first frame was shown (windowed: its present returned; headless: it ended), in
// microseconds of the system clock since 1970, for `--summary`: scripts/start-time measures the
// start by it, apart from the exit. The process's own moment, not the game's injected clock.
std::int64_t firstFrameAt = 0;
void MarkFirstFrame() {
    if (firstFrameAt != 0) return;
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    firstFrameAt = std::chrono::duration_cast<std::chrono::microseconds>(now).count();
}

// A number check whose refusal reads as one short line: "--speed: -3 is not a number above 0".
CLI::Validator NumberCheck(bool wholeOnly, bool zeroAllowed) {
    const std::string wanted = std::string(wholeOnly ? "a whole number" : "a number") + (zeroAllowed ? " of 0 or more" : " above 0");
    return CLI::Validator(
        [wholeOnly, zeroAllowed, wanted](std::string& text) -> std::string {
            std::size_t used = 0;
            double value = 0;
            try {
                // Both conversions throw on text without a leading number and on values out of
                // range, and both stop quietly at the first character they can't use.
                value = wholeOnly ? static_cast<double>(std::stoll(text, &used)) : std::stod(text, &used);
            } catch (const std::exception&) {
                used = 0;
            }
            // The whole text must have been consumed: for a whole number, "1.5" stops at the dot
            // with used 1 against size 3 and is refused. After an exception used is 0, which would
            // match an empty text, hence the separate empty test. The finite test is needed
            // because stod accepts "inf" and "nan".
            const bool ok = used == text.size() && !text.empty() && std::isfinite(value) && (zeroAllowed ? value >= 0 : value > 0);
            // CLI11 takes an empty string as a pass and anything else as the error message.
            return ok ? std::string() : text + " is not " + wanted;
        },
        zeroAllowed ? ">=0" : ">0");
}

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
    cli.add_option("--resources", app.resourcesDir, "folder of the shipped resources (default: the build's or the installed one)");
    cli.add_option("--server", app.server, "game server as HOST:PORT (default: the host of the network settings)");
    cli.add_option("--platform", app.platform, "platform profile: android, ios or editor")
        ->check(CLI::IsMember({"android", "ios", "editor"}));
    cli.add_flag("--headless", headless, "no window and no sound");
    cli.add_option("--seconds", seconds, "quit after this much game time (0: run until closed)")->check(NumberCheck(false, true));
    cli.add_option("--frames", frames, "quit after this many frames (0: no limit)")->check(NumberCheck(true, true));
    cli.add_option("--speed", speed, "game-clock scale")->check(NumberCheck(false, false));
    cli.add_option("--screenshot", screenshot, "write a PNG of the last frame (default: none)");
    cli.add_flag("--autoplay", app.autoplay, "let a bot play through the same input as a person");
    cli.add_flag("--summary", summary, "print a JSON summary on exit");
    cli.add_option("--open", app.openWindow, "show this window over the main view once loaded (a WindowID name: RewardView)");
    cli.add_option("--language", app.language, "the labels' language for this run: en, it, de, es or fr (default: the saved choice)");
    bool reducedMotion = false, keepWindowsOpen = false;
    cli.add_flag("--reduced-motion", reducedMotion, "no shakes, pulses or bounces; short moves; the wheel and the reel stop quickly (saved)");
    cli.add_flag("--keep-windows-open", keepWindowsOpen, "windows that close on a timer wait for the player (saved)");
    int musicPercent = 100, soundPercent = 100;
    auto* musicVolume = cli.add_option("--music-volume", musicPercent, "music volume in percent, 0 to 100, rounded to steps of 10 (saved)")
                            ->check(CLI::Range(0, 100));
    auto* soundVolume = cli.add_option("--sound-volume", soundPercent, "sound effect volume in percent, 0 to 100, rounded to steps of 10 (saved)")
                            ->check(CLI::Range(0, 100));
    int textPercent = 100;
    auto* textScale = cli.add_option("--text-scale", textPercent, "text size in percent: 100, 125 or 150 (saved)")
                          ->check(CLI::Validator(
                              [](std::string& text) -> std::string {
                                  return text == "100" || text == "125" || text == "150" ? std::string()
                                                                                          : text + " is not 100, 125 or 150";
                              },
                              "100|125|150"));
    cli.add_flag("--list-windows", listWindows, "print the names --open takes, one a line, and exit");
    // The save in and out of the data folder: no window, done at once.
    std::string exportSave, importSave;
    auto* exportOption = cli.add_option("--export-save", exportSave, "write a copy of the save to FILE and exit");
    cli.add_option("--import-save", importSave,
                   "check FILE and make it the save (the current one is kept in DATA/backups), then exit")
        ->excludes(exportOption);
    // --version and --help answer and exit 0; a flag or value the game does not take exits 2
    // with one line, not the whole help text.
    std::string versionText = "plateful ";
    versionText.append(engine::Application::version()).append(" (commit " PLATEFUL_BUILD_COMMIT ")");
    cli.set_version_flag("--version", versionText, "print the version and the commit it was built from, and exit");
    for (CLI::Option* option : cli.get_options()) option->capture_default_str();
    cli.footer("Switches without a value (--headless, --autoplay, --summary, --list-windows, --reduced-motion,\n"
               "--keep-windows-open) are off unless given; off, the saved choice stands.");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::Success& e) {
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        std::string line = e.what();
        for (char& c : line) if (c == '\n') c = ' ';
        std::fprintf(stderr, "plateful: %s (see --help)\n", line.c_str());
        return 2;
    }
    if (reducedMotion) app.reducedMotion = true;
    if (keepWindowsOpen) app.keepWindowsOpen = true;
    if (musicVolume->count() > 0) app.musicVolume = musicPercent;
    if (soundVolume->count() > 0) app.soundVolume = soundPercent;
    if (textScale->count() > 0) app.textScale = textPercent;
    // The window remembers its place in the data folder.
    engine::RenderSystem::SetPlacementFile((app.dataDir.empty() ? engine::Application::DefaultDataPath() : app.dataDir) +
                                           "/window.json");
    if (!exportSave.empty()) return SaveCommands::Export(app, exportSave);
    if (!importSave.empty()) return SaveCommands::Import(app, importSave);

    if (listWindows) {
        if (!app.resourcesDir.empty()) engine::Application::SetResourcesPath(app.resourcesDir);
        GameApp::RegisterComponents();  // the features' windows
        for (WindowID id : WindowPreview::ShippedWindows()) std::printf("%s\n", WindowIDName(id).c_str());
        return 0;
    }

    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    // SDL's libraries are opened only for a window or a screenshot; when they are missing the
    // game says which one, rather than drawing nothing.
    if (!headless || !screenshot.empty()) {
        std::string missing;
        if (!engine::RenderSystem::LoadLibraries(missing)) {
            std::fprintf(stderr, "plateful: cannot draw: %s\n", missing.c_str());
            return 1;
        }
    }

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
        if (!GameApp::BootFailure().empty()) std::fprintf(stderr, "plateful: %s\n", GameApp::BootFailure().c_str());
        engine::RenderSystem::Shutdown();
        return 1;
    }
    GameSummary::MarkRunStart();

    engine::MainLoopOptions loop;
    loop.seconds = seconds;
    loop.frames = frames;
    loop.speed = speed;
    if (windowed) {
        engine::MainLoop::Run(
            loop,
            [] {
                engine::RenderSystem::PumpEvents();
                engine::Audio::Update();
            },
            [] {
                engine::RenderSystem::DrawFrame();
                if (engine::RenderSystem::framesDrawn() > 0) MarkFirstFrame();
            });
    } else {
        engine::MainLoop::Run(loop, {}, MarkFirstFrame);
    }

    int status = 0;
    if (!screenshot.empty() && !engine::RenderSystem::SaveScreenshot(screenshot)) {
        engine::Log::Error("could not write the screenshot " + screenshot);
        status = 1;
    }
    if (summary) {
        nlohmann::ordered_json out = GameSummary::Build();
        if (firstFrameAt != 0) out["firstFrameUnixMicros"] = firstFrameAt;
        std::printf("%s\n", out.dump().c_str());
    }
    GameApp::Shutdown();  // the quit heard, the save written, synced and closed, the log closed
    if (engine::Audio::searching()) {
        // The sound device is still being looked for: the driver's probing cannot be cut short,
        // and SDL may not be shut down (nor the statics destroyed) under it. Nothing is left to
        // keep, so the process ends now instead of waiting, the window's place saved; the system
        // closes the window and whatever the search had opened, as at a kill.
        engine::RenderSystem::SavePlacement();
        std::fflush(nullptr);
        std::_Exit(status);
    }
    engine::Audio::Shutdown();  // the device closes before SDL itself goes
    engine::RenderSystem::Shutdown();
    return status;
}
