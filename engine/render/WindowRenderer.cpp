/*
 * Opens an SDL window, picks a renderer for it and puts draw lists on the screen, whole or by
 * region. The constructor runs the set-up in order: window, renderer, drawer, then sizes; when a
 * step fails it returns early and drawer_ stays null, which the drawing methods test. UpdateSize
 * is the one place that derives the view rectangle, and it feeds the viewport, Screen and the
 * input mapping alike. Window events and full-screen switches lead back to it and set exposed_,
 * which the caller collects through TakeExposed.
 */
#include "engine/render/WindowRenderer.h"

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/sdl/SdlApi.h"


#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace engine {

namespace {

// A GPU the kernel offers for drawing (a DRM render node). Without one, every OpenGL driver is
// a software rasteriser, slower to start than SDL's own software renderer and no faster.
bool HasRenderNode() {
    // With the error code, a missing /dev/dri gives an empty loop and the answer false instead of
    // an exception.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
        // A prefix test: "renderD128" counts, "card0" does not.
        if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
    }
    return false;
}

// The OpenGL driver's own name for what draws, when the renderer is an OpenGL one.
std::string GlRendererName(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    // The prefix covers "opengl" as well as "opengles2". Other renderers give "", which
    // ChooseRenderer takes as hardware.
    if (Sdl().SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || std::string(info.name).rfind("opengl", 0) != 0) return "";
    using GetString = const unsigned char* (*)(unsigned);
    // glGetString needs a current context; the OpenGL renderer just created has made its own
    // current.
    auto glGetString = reinterpret_cast<GetString>(Sdl().SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned kGlRenderer = 0x1F01;
    const unsigned char* name = glGetString ? glGetString(kGlRenderer) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

bool IsSoftwareRasteriser(const std::string& glRenderer) {
    for (const char* word : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer", "SwiftShader"}) {
        if (glRenderer.find(word) != std::string::npos) return true;
    }
    return false;
}

}  // namespace

// Tries the choices in order and records in `reason` which one decided. A path that does not
// return a renderer falls through to the software one at the end; null means that failed too.
SDL_Renderer* WindowRenderer::ChooseRenderer(std::string& reason) {
    if (const char* asked = Sdl().SDL_GetHint(SDL_HINT_RENDER_DRIVER)) {
        reason = std::string("SDL_RENDER_DRIVER asks for ") + asked;
        // If the requested driver fails, the tests below are skipped and the software renderer is
        // next.
        if (SDL_Renderer* r = Sdl().SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)) return r;
        reason += ", which cannot start";
    } else if (const char* soft = std::getenv("LIBGL_ALWAYS_SOFTWARE"); soft && *soft && std::string(soft) != "0") {
        reason = "LIBGL_ALWAYS_SOFTWARE is set";
    } else if (!HasRenderNode()) {
        reason = "no GPU render node in /dev/dri";
    } else if (SDL_Renderer* r = Sdl().SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED)) {
        const std::string gl = GlRendererName(r);
        if (!IsSoftwareRasteriser(gl)) {
            reason = gl.empty() ? "a hardware renderer exists" : "hardware OpenGL: " + gl;
            return r;
        }
        // The software renderer writes straight into the window, no OpenGL texture between.
        Sdl().SDL_DestroyRenderer(r);
        reason = "OpenGL is a software rasteriser (" + gl + ")";
    } else {
        reason = std::string("no accelerated renderer starts (") + Sdl().SDL_GetError() + ")";
    }
    // Set before the renderer is created, because SDL reads the hint when it sets up the window's
    // surface.
    Sdl().SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return Sdl().SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
}

WindowRenderer::WindowRenderer(const std::string& title, int width, int height, const WindowPlacement* placement) {
    // Keep the window inside the desktop on small screens, portrait shape kept.
    SDL_Rect usable;
    const bool hasUsable = Sdl().SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0;
    if (hasUsable && height > usable.h - 40) {
        // With 800 usable rows, 540 x 960 becomes 427 x 760. The width is computed first, as it
        // needs the old height.
        const int h = std::max(240, usable.h - 40);
        width = width * h / height;
        height = h;
    }
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    // A saved place replaces the shrunken size as well, so it must already fit a display.
    if (placement) {
        x = placement->box.x;
        y = placement->box.y;
        width = placement->box.w;
        height = placement->box.h;
    }
    window_ = Sdl().SDL_CreateWindow(title.c_str(), x, y, width, height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        Log::Error(std::string("window cannot be opened: ") + Sdl().SDL_GetError());
        return;
    }
    // Smaller than this the labels cannot be read; a display smaller still sets the limit.
    Sdl().SDL_SetWindowMinimumSize(window_, hasUsable ? std::min(WindowPlacement::kMinWidth, usable.w) : WindowPlacement::kMinWidth,
                             hasUsable ? std::min(WindowPlacement::kMinHeight, usable.h) : WindowPlacement::kMinHeight);
    renderer_ = ChooseRenderer(rendererReason_);
    if (!renderer_) {
        Log::Error(std::string("window renderer cannot be created: ") + Sdl().SDL_GetError());
        return;
    }
    SDL_RendererInfo info;
    if (Sdl().SDL_GetRendererInfo(renderer_, &info) == 0 && info.name) rendererName_ = info.name;
    Sdl().SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    drawer_ = std::make_unique<SdlDrawer>(renderer_);
    // Depends on rendererName_ being read above; the same name decides keepsPicture().
    if (rendererName_ == "software") drawer_->UseSoftwareTarget(window_, nullptr);
    Sdl().SDL_StartTextInput();  // typed text reaches the focused input field
    UpdateSize();
    // Comes last, since switching needs the window's normal place to remember and a renderer to
    // measure.
    if (placement && placement->fullScreen) SetFullScreen(true);
}

bool WindowRenderer::SetFullScreen(bool on) {
    // Already in the wanted state counts as success; having no window does not.
    if (!window_ || on == fullScreen_) return window_ != nullptr;
    // Taken while fullScreen_ is still false; afterwards placement() would just hand back
    // windowedBox_.
    if (on) windowedBox_ = placement().box;
    if (Sdl().SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(std::string("full screen cannot be switched: ") + Sdl().SDL_GetError());
        return false;
    }
    // Changed after SDL has agreed, so a refusal leaves the state as it was, and before
    // UpdateSize, which reads it to choose the view.
    fullScreen_ = on;
    if (!on) {
        Sdl().SDL_SetWindowSize(window_, windowedBox_.w, windowedBox_.h);
        Sdl().SDL_SetWindowPosition(window_, windowedBox_.x, windowedBox_.y);
    }
    UpdateSize();
    exposed_ = true;
    return true;
}

WindowPlacement WindowRenderer::placement() const {
    WindowPlacement p;
    p.fullScreen = fullScreen_;
    if (fullScreen_) {
        p.box = windowedBox_;
    } else if (window_) {
        // Size and position are in window points, the units SetFullScreen gives back to SDL, not
        // in output pixels.
        Sdl().SDL_GetWindowPosition(window_, &p.box.x, &p.box.y);
        Sdl().SDL_GetWindowSize(window_, &p.box.w, &p.box.h);
    }
    return p;
}

// Undone in reverse order of creation: the drawer uses the renderer, and the renderer uses the
// window.
WindowRenderer::~WindowRenderer() {
    drawer_.reset();
    if (capture_) Sdl().SDL_FreeSurface(capture_);
    if (renderer_) Sdl().SDL_DestroyRenderer(renderer_);
    if (window_) Sdl().SDL_DestroyWindow(window_);
}

void WindowRenderer::UpdateSize() {
    int w = 0, h = 0;
    // When there is no usable output size, the previous sizes stay in force.
    if (Sdl().SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return;
    // Full screen keeps the portrait shape in the middle; the clear paints the bars.
    const PixelBox view = fullScreen_ ? WindowPlacement::Letterbox(w, h) : PixelBox{0, 0, w, h};
    const SDL_Rect rect{view.x, view.y, view.w, view.h};
    // Null resets the viewport to the whole output, which removes the letterbox after full screen.
    Sdl().SDL_RenderSetViewport(renderer_, fullScreen_ ? &rect : nullptr);
    pixelWidth_ = view.w;
    pixelHeight_ = view.h;
    viewX_ = view.x;
    viewY_ = view.y;
    Screen::width = view.w;
    Screen::height = view.h;
    input_.SetViewport(static_cast<float>(view.x), static_cast<float>(view.y), static_cast<float>(w), static_cast<float>(h));
    int ww = 0, wh = 0;
    Sdl().SDL_GetWindowSize(window_, &ww, &wh);
    // Output pixels per window point: a window 540 points wide with 1080 pixels of output gives 2.
    if (ww > 0 && wh > 0) input_.SetPointScale(static_cast<float>(w) / static_cast<float>(ww), static_cast<float>(h) / static_cast<float>(wh));
}

void WindowRenderer::Handle(const SDL_Event& event) {
    if (event.type == SDL_WINDOWEVENT) {
        switch (event.window.event) {
            case SDL_WINDOWEVENT_SIZE_CHANGED:
            case SDL_WINDOWEVENT_RESIZED:
                UpdateSize();
                exposed_ = true;
                // Size, visibility and expose events end here; other window events go on to the
                // input along with the rest.
                return;
            case SDL_WINDOWEVENT_EXPOSED: exposed_ = true; return;
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_HIDDEN: hidden_ = true; return;
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_MAXIMIZED:
                hidden_ = false;
                exposed_ = true;
                return;
            default: break;
        }
    }
    input_.Handle(event);
}

bool WindowRenderer::TakeExposed() {
    const bool was = exposed_;
    // Cleared on reading, so several exposes between two calls are reported once.
    exposed_ = false;
    return was;
}

void WindowRenderer::DrawFrame(const DrawList& list) {
    if (!drawer_) return;
    drawer_->Draw(list, kBackground);
    Sdl().SDL_RenderPresent(renderer_);
}

void WindowRenderer::DrawRegions(const DrawList& list, const std::vector<PixelRect>& regions) {
    if (!drawer_) return;
    rects_.clear();
    // Called once for the whole set of regions, not per region.
    drawer_->NextFrame();
    for (const PixelRect& r : regions) {
        rects_.push_back(SDL_Rect{r.x, r.y, r.w, r.h});
        drawer_->DrawRegion(list, kBackground, rects_.back());
    }
    // Without a lasting picture in the window's pixels, the whole frame is presented.
    if (!keepsPicture()) {
        Sdl().SDL_RenderPresent(renderer_);
        return;
    }
    // The software renderer draws into the window's own pixels: only the redrawn rectangles are
    // sent to the display, not the whole window.
    Sdl().SDL_RenderFlush(renderer_);
    // The regions are in the drawn screen's pixels; the window surface counts from its corner.
    for (SDL_Rect& r : rects_) {
        // With viewX_ at 600, a region at x 10 is sent as x 610. The shift comes after drawing,
        // which needs the unshifted rectangles.
        r.x += viewX_;
        r.y += viewY_;
    }
    // If the partial update fails, a full present still shows the frame.
    if (Sdl().SDL_UpdateWindowSurfaceRects(window_, rects_.data(), static_cast<int>(rects_.size())) != 0) Sdl().SDL_RenderPresent(renderer_);
}

void WindowRenderer::DrawAndCapture(const DrawList& list) {
    if (!drawer_) return;
    drawer_->Draw(list, kBackground);
    // The back buffer is only defined before the present, so read it now.
    if (capture_ && (capture_->w != pixelWidth_ || capture_->h != pixelHeight_)) {
        // The copy is reused from frame to frame and made anew when the view size has changed.
        Sdl().SDL_FreeSurface(capture_);
        capture_ = nullptr;
    }
    if (!capture_) capture_ = Sdl().SDL_CreateRGBSurfaceWithFormat(0, pixelWidth_, pixelHeight_, 32, SDL_PIXELFORMAT_ARGB8888);
    if (capture_) {
        Sdl().SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, capture_->pixels, capture_->pitch);
    }
    Sdl().SDL_RenderPresent(renderer_);
}

bool WindowRenderer::SavePNG(const std::string& path) {
    // Writes the frame last kept by DrawAndCapture; DrawFrame and DrawRegions do not refresh it.
    if (!capture_) {
        Log::Error("screenshot '" + path + "': no frame has been captured");
        return false;
    }
    if (Img().IMG_SavePNG(capture_, path.c_str()) != 0) {
        Log::Error("screenshot '" + path + "' cannot be written: " + Sdl().SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace engine
