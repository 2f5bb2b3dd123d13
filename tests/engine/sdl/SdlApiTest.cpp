// SDL's libraries are opened when first needed: a program that never draws maps none of them,
// each one comes alone, and a library that cannot be opened is named, not crashed on. Each test
// runs in its own process (gtest_discover_tests), so "first" means first in that test.
#include "TempDir.h"

#include "engine/sdl/SdlApi.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using engine::Sdl;
using engine::SdlLibrary;
using testing_support::TempDir;

// With SDL linked, nothing is opened on demand and the library variables have no effect.
#ifdef PLATEFUL_SDL_LINKED
#define SKIP_WHEN_LINKED() GTEST_SKIP() << "SDL is linked into this build"
#else
// A harmless expression, so the macro followed by a semicolon is a valid statement in both builds.
// The skipping form returns from the function it stands in, so it belongs directly in the test
// body, ahead of the checks.
#define SKIP_WHEN_LINKED() (void)0
#endif

// Searches Linux's list of this process's mappings for a substring, so a name without its version
// is enough. "libSDL2-2.0.so" does not match the companions, whose names go on with an underscore.
bool Mapped(const std::string& library) {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        if (line.find(library) != std::string::npos) return true;
    }
    return false;
}

// A status of -1 means that the command could not be started or did not exit normally, so it
// cannot pass for an exit code of the game.
struct GameRun {
    int status = -1;
    std::string output;
};

// Runs the game with `environment` before it, stdout and stderr together.
GameRun Game(const std::string& environment, const std::string& flags) {
    const std::string program = std::string(PLATEFUL_BINARY_DIR) + "/plateful";
    EXPECT_TRUE(std::filesystem::exists(program)) << program << " is missing: build the plateful target";
    // The shell parses this line, so callers must quote values in environment and flags that may
    // hold spaces. Joining stderr to stdout matters because the dynamic loader writes its report
    // to stderr.
    const std::string command = "env " + environment + " '" + program + "' " + flags + " 2>&1";
    GameRun run;
    FILE* out = popen(command.c_str(), "r");
    if (!out) return run;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, out)) run.output += buffer;
    // The pipe has been read to its end by now, so the game cannot block on a full pipe while
    // pclose waits. The result is a wait status, from which the exit code still has to be taken.
    const int status = pclose(out);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// A file that cannot be opened gives an empty string, so a missing log shows up as a failed search
// in the caller.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(SdlApiTest, ALibraryIsMappedWhenLoadedAndItsCompanionsAreNot) {
    SKIP_WHEN_LINKED();
    // Has to come before any use of the table, or the library might already be loaded.
    EXPECT_FALSE(engine::SdlLoaded(SdlLibrary::Core));
    std::string error;
    ASSERT_TRUE(engine::LoadSdl(SdlLibrary::Core, &error)) << error;
    EXPECT_TRUE(engine::SdlLoaded(SdlLibrary::Core));
    // Loading the library must not start its video subsystem as well.
    EXPECT_EQ(Sdl().SDL_WasInit(SDL_INIT_VIDEO), 0u);
    EXPECT_TRUE(Mapped("libSDL2-2.0.so"));
    for (const char* companion : {"libSDL2_ttf", "libSDL2_image", "libSDL2_mixer"}) {
        EXPECT_FALSE(Mapped(companion)) << companion << " came with SDL";
    }
}

TEST(SdlApiTest, CallsThroughTheTableReachSdlWithTheirArguments) {
    // Integers, pointers and floating-point values all pass: a lost one would place the red bar
    // wrongly or not at all.
    SDL_Surface* target = Sdl().SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(target, nullptr) << Sdl().SDL_GetError();
    // The software renderer draws into target's own memory, so the pixels can be read back without
    // a window.
    SDL_Renderer* renderer = Sdl().SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(renderer, nullptr) << Sdl().SDL_GetError();
    SDL_Surface* source = Sdl().SDL_CreateRGBSurfaceWithFormat(0, 16, 32, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(source, nullptr);
    Sdl().SDL_FillRect(source, nullptr, Sdl().SDL_MapRGB(source->format, 255, 0, 0));
    SDL_Texture* texture = Sdl().SDL_CreateTextureFromSurface(renderer, source);
    ASSERT_NE(texture, nullptr) << Sdl().SDL_GetError();
    Sdl().SDL_SetRenderDrawColor(renderer, 0, 0, 255, 255);
    Sdl().SDL_RenderClear(renderer);
    // A 16 x 32 bar at (8, 4) turned a quarter round its centre lies across, 32 x 16, at (0, 12).
    const SDL_FRect at{8.0f, 4.0f, 16.0f, 32.0f};
    // The null source takes the whole texture, and the null centre turns the bar about the middle
    // of its rectangle, (16, 20).
    Sdl().SDL_RenderCopyExF(renderer, texture, nullptr, &at, 90.0, nullptr, SDL_FLIP_NONE);
    Sdl().SDL_RenderPresent(renderer);
    auto pixel = [&](int x, int y) {
        // The pitch is in bytes, hence the division by four for 32-bit pixels; the mask drops
        // alpha.
        return static_cast<const Uint32*>(target->pixels)[y * target->pitch / 4 + x] & 0xFFFFFF;
    };
    // These four points tell a turned bar from an unturned one. Unturned, it would cover x 8 to 24
    // and y 4 to 36, leaving (2, 20) and (29, 20) blue and making (16, 6) and (16, 33) red.
    EXPECT_EQ(pixel(2, 20), 0xFF0000u) << "left end of the turned bar";
    EXPECT_EQ(pixel(29, 20), 0xFF0000u) << "right end of the turned bar";
    EXPECT_EQ(pixel(16, 6), 0x0000FFu) << "above the turned bar";
    EXPECT_EQ(pixel(16, 33), 0x0000FFu) << "below the turned bar";
    // The texture goes before its renderer, and the renderer before the surface it draws into.
    Sdl().SDL_DestroyTexture(texture);
    Sdl().SDL_DestroyRenderer(renderer);
    Sdl().SDL_FreeSurface(source);
    Sdl().SDL_FreeSurface(target);
}

TEST(SdlApiTest, AHeadlessGameLoadsNoneOfSdlsLibraries) {
    SKIP_WHEN_LINKED();
    TempDir data;
    // LD_DEBUG=files makes the dynamic loader report the libraries it opens, which shows what
    // another process loaded.
    const GameRun run = Game("LD_DEBUG=files", "--headless --frames 5 --data-dir '" + data.path() + "' --server 127.0.0.1:1");
    ASSERT_EQ(run.status, 0) << run.output;
    // A library the game does load must be in the report; without this check, an empty report
    // would pass the next one.
    ASSERT_NE(run.output.find("libsqlite3"), std::string::npos) << "the loader's report is missing";
    EXPECT_EQ(run.output.find("libSDL2"), std::string::npos) << "a headless run loaded SDL";
}

TEST(SdlApiTest, AMissingDrawingLibraryIsNamedInOneLineAndExitsWithOne) {
    SKIP_WHEN_LINKED();
    TempDir data;
    for (const char* variable : {"PLATEFUL_LIBSDL2", "PLATEFUL_LIBSDL2_TTF", "PLATEFUL_LIBSDL2_IMAGE"}) {
        // The gone directory is never created, and the variable's name is part of the path, so the
        // message has to name the library that was actually redirected.
        const std::string missing = data.path() + "/gone/" + variable + ".so";
        // Both a normal run and a headless screenshot have to draw, so each must fail in the same
        // way.
        for (const char* mode : {"", "--headless --screenshot shot.png"}) {
            SCOPED_TRACE(std::string(variable) + " " + mode);
            const GameRun run = Game(std::string(variable) + "='" + missing + "' SDL_VIDEODRIVER=dummy",
                                 std::string(mode) + " --frames 2 --data-dir '" + data.path() + "' --server 127.0.0.1:1");
            EXPECT_EQ(run.status, 1) << run.output;
            // Searching backwards from position 0 can match only at the very start, which makes
            // this a test of how the output begins.
            EXPECT_EQ(run.output.rfind("plateful: cannot draw: cannot load " + missing, 0), 0u) << run.output;
            // The first newline must also be the last character.
            EXPECT_EQ(run.output.find('\n'), run.output.size() - 1) << "more than one line:\n" << run.output;
        }
    }
}

TEST(SdlApiTest, AMissingMixerPlaysSilently) {
    SKIP_WHEN_LINKED();
    TempDir data;
    const GameRun run = Game("PLATEFUL_LIBSDL2_MIXER='" + data.path() + "/gone.so' SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy",
                         "--frames 30 --data-dir '" + data.path() + "' --server 127.0.0.1:1");
    // Unlike a missing drawing library, a missing mixer does not end the game; the only trace
    // looked for is in the log under the data directory.
    EXPECT_EQ(run.status, 0) << run.output;
    const std::string log = ReadFile(data.path() + "/plateful.log");
    EXPECT_NE(log.find("gone.so"), std::string::npos) << log;
    EXPECT_NE(log.find("playing silently"), std::string::npos) << log;
}

}  // namespace
