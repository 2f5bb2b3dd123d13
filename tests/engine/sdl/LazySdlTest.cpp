// SDL's libraries are loaded when one of their functions is first called: a program that never
// draws maps none of them, and a first call reaches the real function with its arguments intact
// (integers, pointers and floating-point values alike). Each test runs in its own process.
#include "TempDir.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using testing_support::TempDir;

bool Mapped(const std::string& library) {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        if (line.find(library) != std::string::npos) return true;
    }
    return false;
}

TEST(LazySdlTest, ALibraryIsMappedAtItsFirstCallAndItsCompanionsAreNot) {
    EXPECT_FALSE(Mapped("libSDL2-2.0.so")) << "SDL was mapped before any call";
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    EXPECT_TRUE(Mapped("libSDL2-2.0.so"));
    for (const char* companion : {"libSDL2_ttf", "libSDL2_image", "libSDL2_mixer"}) {
        EXPECT_FALSE(Mapped(companion)) << companion << " came with SDL";
    }
}

TEST(LazySdlTest, FirstCallsKeepIntegerPointerAndFloatingPointArguments) {
    // Every call below is the first of its function in this process, so each one passes through
    // the loader: a lost register would place the red square wrongly or not at all.
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(target, nullptr) << SDL_GetError();
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormat(0, 16, 32, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(source, nullptr);
    SDL_FillRect(source, nullptr, SDL_MapRGB(source->format, 255, 0, 0));
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, source);
    ASSERT_NE(texture, nullptr) << SDL_GetError();
    SDL_SetRenderDrawColor(renderer, 0, 0, 255, 255);
    SDL_RenderClear(renderer);
    // A 16 x 32 bar at (8, 4) turned a quarter round its centre lies across, 32 x 16, at (0, 12).
    const SDL_FRect at{8.0f, 4.0f, 16.0f, 32.0f};
    SDL_RenderCopyExF(renderer, texture, nullptr, &at, 90.0, nullptr, SDL_FLIP_NONE);
    SDL_RenderPresent(renderer);
    auto pixel = [&](int x, int y) {
        return static_cast<const Uint32*>(target->pixels)[y * target->pitch / 4 + x] & 0xFFFFFF;
    };
    EXPECT_EQ(pixel(2, 20), 0xFF0000u) << "left end of the turned bar";
    EXPECT_EQ(pixel(29, 20), 0xFF0000u) << "right end of the turned bar";
    EXPECT_EQ(pixel(16, 6), 0x0000FFu) << "above the turned bar";
    EXPECT_EQ(pixel(16, 33), 0x0000FFu) << "below the turned bar";
    char copied[8];
    EXPECT_EQ(SDL_strlcpy(copied, "plateful", sizeof copied), 8u);
    EXPECT_STREQ(copied, "platefu");
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(source);
    SDL_FreeSurface(target);
}

TEST(LazySdlTest, AHeadlessGameLoadsNoneOfSdlsLibraries) {
    TempDir data;
    const std::string program = std::string(PLATEFUL_BINARY_DIR) + "/plateful";
    ASSERT_TRUE(std::filesystem::exists(program)) << program << " is missing: build the plateful target";
    const std::string command = "env LD_DEBUG=files '" + program + "' --headless --frames 5 --data-dir '" + data.path() +
                                "' --server 127.0.0.1:1 2>&1 >/dev/null";
    FILE* out = popen(command.c_str(), "r");
    ASSERT_NE(out, nullptr);
    std::string loaded;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, out)) loaded += buffer;
    ASSERT_EQ(pclose(out), 0) << loaded;
    ASSERT_NE(loaded.find("libsqlite3"), std::string::npos) << "the loader's report is missing";
    EXPECT_EQ(loaded.find("libSDL2"), std::string::npos) << "a headless run loaded SDL";
}

}  // namespace
