#include "engine/render/WindowRenderer.h"

#include "engine/core/Log.h"
#include "engine/core/Screen.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>

namespace engine {

WindowRenderer::WindowRenderer(const std::string& title, int width, int height) {
    // Keep the window inside the desktop on small screens, portrait shape kept.
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0 && height > usable.h - 40) {
        const int h = std::max(240, usable.h - 40);
        width = width * h / height;
        height = h;
    }
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        Log::Error(std::string("window cannot be opened: ") + SDL_GetError());
        return;
    }
    SDL_SetWindowMinimumSize(window_, 180, 320);
    // SDL's software renderer by default: it starts in a few milliseconds where a GL context can
    // take hundreds (a virtual display, a driver without a GPU), and it draws exactly what the
    // offscreen screenshots show. SDL_RENDER_DRIVER picks another one (opengl, ...).
    if (SDL_GetHint(SDL_HINT_RENDER_DRIVER)) {
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    }
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        Log::Error(std::string("window renderer cannot be created: ") + SDL_GetError());
        return;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0 && info.name) rendererName_ = info.name;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    drawer_ = std::make_unique<SdlDrawer>(renderer_);
    SDL_StartTextInput();  // typed text reaches the focused input field
    UpdateSize();
}

WindowRenderer::~WindowRenderer() {
    drawer_.reset();
    if (capture_) SDL_FreeSurface(capture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
}

void WindowRenderer::UpdateSize() {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return;
    pixelWidth_ = w;
    pixelHeight_ = h;
    Screen::width = w;
    Screen::height = h;
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    if (ww > 0 && wh > 0) input_.SetPointScale(static_cast<float>(w) / static_cast<float>(ww), static_cast<float>(h) / static_cast<float>(wh));
}

void WindowRenderer::Handle(const SDL_Event& event) {
    if (event.type == SDL_WINDOWEVENT &&
        (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || event.window.event == SDL_WINDOWEVENT_RESIZED)) {
        UpdateSize();
        return;
    }
    input_.Handle(event);
}

void WindowRenderer::DrawFrame(const DrawList& list) {
    if (!drawer_) return;
    drawer_->Draw(list, kBackground);
    SDL_RenderPresent(renderer_);
}

void WindowRenderer::DrawAndCapture(const DrawList& list) {
    if (!drawer_) return;
    drawer_->Draw(list, kBackground);
    // The back buffer is only defined before the present, so read it now.
    if (capture_ && (capture_->w != pixelWidth_ || capture_->h != pixelHeight_)) {
        SDL_FreeSurface(capture_);
        capture_ = nullptr;
    }
    if (!capture_) capture_ = SDL_CreateRGBSurfaceWithFormat(0, pixelWidth_, pixelHeight_, 32, SDL_PIXELFORMAT_ARGB8888);
    if (capture_) {
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, capture_->pixels, capture_->pitch);
    }
    SDL_RenderPresent(renderer_);
}

bool WindowRenderer::SavePNG(const std::string& path) {
    if (!capture_) {
        Log::Error("screenshot '" + path + "': no frame has been captured");
        return false;
    }
    if (IMG_SavePNG(capture_, path.c_str()) != 0) {
        Log::Error("screenshot '" + path + "' cannot be written: " + IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace engine
