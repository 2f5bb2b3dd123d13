#include "engine/render/RenderSystem.h"

#include "engine/core/Screen.h"
#include "engine/platform/Log.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/TtfTextMeasurer.h"
#include "engine/render/WindowRenderer.h"
#include "engine/ui/DrawList.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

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
    std::int64_t framesKept = 0;
    // The picture on screen: the list it was drawn from, or none when it must be drawn again.
    std::uint64_t shownSignature = 0;
    bool shown = false;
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
              " pixels, renderer " + window->rendererName() + ": " + window->rendererReason());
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

const SdlDrawer::Stats& RenderSystem::lastFrameStats() {
    static const SdlDrawer::Stats none;
    const Renderer* r = S().renderer.get();
    if (!r || !r->drawer()) return none;
    return r->drawer()->stats();
}

std::int64_t RenderSystem::framesKept() { return S().framesKept; }
void RenderSystem::Invalidate() { S().shown = false; }

void RenderSystem::PumpEvents() {
    State& s = S();
    if (!s.window) return;
    SDL_Event event;
    // Out of sight the loop waits for the window system; with the game clock stopped there is
    // nothing to run until an event comes, and the network is looked at now and then.
    const int waitMs = s.window->hidden() ? kHiddenWaitMs : s.window->input().backgrounded() ? 1000 / kBackgroundFps : 0;
    if (waitMs > 0 && SDL_WaitEventTimeout(&event, waitMs)) s.window->Handle(event);
    while (s.window && SDL_PollEvent(&event)) s.window->Handle(event);
    if (s.window && s.window->TakeExposed()) s.shown = false;
}

void RenderSystem::DrawFrame() {
    State& s = S();
    if (!s.renderer) return;
    if (s.window && s.window->hidden()) return;
    s.list.Build();
    // The same list on the same screen is the same picture: nothing is drawn or presented.
    std::uint64_t signature = s.list.Signature();
    signature ^= (static_cast<std::uint64_t>(Screen::width) << 32 | static_cast<std::uint32_t>(Screen::height)) * 0x9E3779B97F4A7C15ull;
    if (s.shown && signature == s.shownSignature) {
        ++s.framesKept;
        return;
    }
    s.renderer->DrawFrame(s.list);
    s.shownSignature = signature;
    s.shown = true;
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
    s.shown = false;  // the capture drew outside the usual path; draw the next frame anew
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
    s.framesKept = 0;
    s.shown = false;
}

}  // namespace engine
