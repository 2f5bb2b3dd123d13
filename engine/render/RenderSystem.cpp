#include "engine/render/RenderSystem.h"

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/TtfTextMeasurer.h"
#include "engine/render/WindowRenderer.h"
#include "engine/ui/DrawList.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <chrono>
#include <memory>

namespace engine {
namespace {

struct State {
    std::unique_ptr<Renderer> renderer;
    WindowRenderer* window = nullptr;
    bool videoInit = false;
    bool ttfInit = false;
    DrawList list;
    TtfTextMeasurer measurer;
    std::int64_t frames = 0;
    std::chrono::steady_clock::time_point lastDraw{};
};

State& S() {
    static State state;
    return state;
}

bool InitFonts() {
    State& s = S();
    if (!s.ttfInit) {
        if (TTF_Init() != 0) {
            Log::Error(std::string("font system cannot start: ") + TTF_GetError());
            return false;
        }
        s.ttfInit = true;
    }
    IMG_Init(IMG_INIT_PNG);
    TextMeasurer::Set(&s.measurer);
    return true;
}

}  // namespace

bool RenderSystem::CreateWindowed(const std::string& title, int width, int height) {
    Shutdown();
    State& s = S();
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches arrive once, as fingers
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // The software renderer writes straight into the window's pixels, not through a GL texture.
    if (!SDL_GetHint(SDL_HINT_RENDER_DRIVER)) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("no display for the window: ") + SDL_GetError());
        return false;
    }
    s.videoInit = true;
    if (!InitFonts()) {
        Shutdown();
        return false;
    }
    auto window = std::make_unique<WindowRenderer>(title, width, height);
    if (!window->ok()) {
        Shutdown();
        return false;
    }
    Log::Info("window " + std::to_string(window->pixelWidth()) + "x" + std::to_string(window->pixelHeight()) +
              " pixels, renderer " + window->rendererName());
    s.window = window.get();
    s.renderer = std::move(window);
    return true;
}

bool RenderSystem::CreateOffscreen(int width, int height) {
    Shutdown();
    State& s = S();
    if (SDL_Init(0) != 0 || !InitFonts()) {
        Shutdown();
        return false;
    }
    auto offscreen = std::make_unique<OffscreenRenderer>(width, height);
    if (!offscreen->ok()) {
        Shutdown();
        return false;
    }
    Screen::width = width;
    Screen::height = height;
    s.renderer = std::move(offscreen);
    return true;
}

bool RenderSystem::active() { return S().renderer != nullptr; }
bool RenderSystem::windowed() { return S().window != nullptr; }
Renderer* RenderSystem::current() { return S().renderer.get(); }
std::int64_t RenderSystem::framesDrawn() { return S().frames; }
bool RenderSystem::isBackgrounded() { return S().window && S().window->input().backgrounded(); }

void RenderSystem::PumpEvents() {
    State& s = S();
    if (!s.window) return;
    SDL_Event event;
    if (s.window->input().backgrounded() && SDL_WaitEventTimeout(&event, 1000 / kBackgroundFps)) {
        s.window->Handle(event);
    }
    while (s.window && SDL_PollEvent(&event)) s.window->Handle(event);
}

void RenderSystem::DrawFrame() {
    State& s = S();
    if (!s.renderer) return;
    const auto now = std::chrono::steady_clock::now();
    if (isBackgrounded() && now - s.lastDraw < std::chrono::milliseconds(1000 / kBackgroundFps)) return;
    s.lastDraw = now;
    s.list.Build();
    s.renderer->DrawFrame(s.list);
    ++s.frames;
}

bool RenderSystem::SaveScreenshot(const std::string& path) {
    State& s = S();
    if (!s.renderer) {
        Log::Error("screenshot '" + path + "': no renderer is active");
        return false;
    }
    s.list.Build();
    if (s.window) s.window->DrawAndCapture(s.list);
    else s.renderer->DrawFrame(s.list);
    ++s.frames;
    return s.renderer->SavePNG(path);
}

void RenderSystem::Shutdown() {
    State& s = S();
    s.list.Clear();
    s.window = nullptr;
    s.renderer.reset();
    FontLibrary::CloseAll();
    TextMeasurer::Set(nullptr);
    if (s.ttfInit) {
        TTF_Quit();
        s.ttfInit = false;
    }
    if (s.videoInit) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        s.videoInit = false;
    }
    s.frames = 0;
}

}  // namespace engine
