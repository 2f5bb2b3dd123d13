#pragma once
// The app's door to drawing: one renderer per process, either the desktop window or an
// offscreen frame. A typical windowed loop:
//
//   RenderSystem::CreateWindowed("Window title");
//   MainLoop::Run(options, [] { RenderSystem::PumpEvents(); }, [] { RenderSystem::DrawFrame(); });
//   RenderSystem::SaveScreenshot("out.png");   // optional
//   RenderSystem::Shutdown();
//
// While a renderer is active the label layout measures text with the real font.
#include "engine/render/SdlDrawer.h"

#include <cstdint>
#include <string>

namespace engine {

class Renderer;

class RenderSystem {
public:
    static constexpr int kDefaultWidth = 540, kDefaultHeight = 960;
    // How often an unfocused window looks at its events (it draws only when the picture changes).
    static constexpr int kBackgroundFps = 4;
    // Longest wait for an event while the window is minimised or hidden.
    static constexpr int kHiddenWaitMs = 1000;

    // Loads SDL and its font and image libraries, which every frame drawn needs (a window or an
    // offscreen frame); false, with what is missing in `error`, when one cannot be loaded.
    static bool LoadLibraries(std::string& error);
    // Opens the desktop window (false, logged, when no display is available). With a placement
    // file set, the window opens where that file says (fitted to the displays there are now),
    // and Shutdown writes where it was.
    static bool CreateWindowed(const std::string& title, int width = kDefaultWidth, int height = kDefaultHeight);
    // The file the window's size, position and full-screen state are kept in; empty for none.
    static void SetPlacementFile(std::string path);
    // Switches the window between full screen (the portrait interface letterboxed) and its
    // place on the desktop; false when there is no window or the window system refuses.
    static bool ToggleFullScreen();
    static bool fullScreen();
    // An offscreen frame of width x height pixels; needs no display.
    static bool CreateOffscreen(int width = kDefaultWidth, int height = kDefaultHeight);
    static bool active();
    // Hands an http(s) address to the desktop's browser; false, with the reason, when there is
    // no window or the desktop refuses.
    static bool OpenUrl(const std::string& url, std::string& error);
    static bool windowed();
    static Renderer* current();

    // Delivers window, input and focus events. While the window is in the background it waits
    // for an event up to a quarter of a second (a second when minimised or hidden), so a
    // backgrounded game idles instead of spinning.
    static void PumpEvents();
    // Builds the frame's draw list from the interface and draws and presents it, unless it shows
    // exactly what is on screen already (then nothing is drawn; an expose or a resize draws
    // again). A minimised or hidden window draws nothing.
    static void DrawFrame();
    // The next DrawFrame draws even an unchanged picture.
    static void Invalidate();
    // Writes the current interface as a PNG (drawn now, so it is the last frame's picture).
    static bool SaveScreenshot(const std::string& path);
    // Closes the window or frame, its textures and fonts, and restores the estimated text measure.
    // The window's place is saved first.
    static void Shutdown();
    // Saves the window's place and size in the placement file (Shutdown does it too), for an
    // exit that leaves the window to the system.
    static void SavePlacement();

    // The window has lost focus: the game clock is stopped and frames are throttled.
    static bool isBackgrounded();
    static std::int64_t framesDrawn();
    // What the last drawn frame cost the renderer (copies, stretched pixels, fills).
    static const SdlDrawer::Stats& lastFrameStats();
    // Frames in which nothing changed, so nothing was drawn.
    static std::int64_t framesKept();
};

}  // namespace engine
