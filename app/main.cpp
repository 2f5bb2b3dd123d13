// plateful: the game. See README.md for the flags.
#include "engine/core/MainLoop.h"
#include "engine/platform/Log.h"
#include "game/core/startup/GameApp.h"

#include <CLI/CLI.hpp>

#include <csignal>
#include <cstdio>

namespace {

void OnSignal(int) { engine::MainLoop::RequestStop(); }

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Plateful - an idle merge game"};
    GameAppOptions app;
    std::string server;
    bool headless = false, autoplay = false, summary = false;
    double seconds = 0, speed = 1;
    long long frames = 0;
    std::string screenshot;

    cli.add_option("--data-dir", app.dataDir, "folder for saves and logs (default: per-user data folder)");
    cli.add_option("--resources", app.resourcesDir, "folder of the shipped resources");
    cli.add_option("--server", server, "game server as HOST:PORT");
    cli.add_option("--platform", app.platform, "platform profile: android, ios or editor")
        ->check(CLI::IsMember({"android", "ios", "editor"}));
    cli.add_flag("--headless", headless, "no window and no sound");
    cli.add_option("--seconds", seconds, "quit after this much game time")->check(CLI::NonNegativeNumber);
    cli.add_option("--frames", frames, "quit after this many frames")->check(CLI::NonNegativeNumber);
    cli.add_option("--speed", speed, "game-clock scale")->check(CLI::PositiveNumber);
    cli.add_option("--screenshot", screenshot, "write a PNG of the last frame");
    cli.add_flag("--autoplay", autoplay, "let a bot play through the same input as a person");
    cli.add_flag("--summary", summary, "print a JSON summary on exit");
    CLI11_PARSE(cli, argc, argv);

    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    if (!GameApp::Boot(app)) return 1;
    if (!headless) engine::Log::Warning("no window yet in this build: running headless");

    engine::MainLoopOptions loop;
    loop.seconds = seconds;
    loop.frames = frames;
    loop.speed = speed;
    engine::MainLoop::Run(loop);

    GameApp::Shutdown();
    return 0;
}
