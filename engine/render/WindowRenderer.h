#pragma once
// The desktop window: a resizable portrait window (540 x 960 by default) showing the 1080 x 1920
// interface scaled to fit, drawn at the full pixel density of the screen. Drawn by a hardware
// renderer when the machine has a GPU that OpenGL really uses; by SDL's software renderer when
// it has none or OpenGL is a software rasteriser (a virtual display): that one starts in a few
// milliseconds and draws exactly what the offscreen screenshots show. SDL_RENDER_DRIVER picks
// one by name. The main loop caps the rate at 60 frames per second. Owns the window's input.
// In full screen the portrait interface is letterboxed in the middle of the display.
#include "engine/render/Renderer.h"
#include "engine/render/SdlDrawer.h"
#include "engine/render/SdlInput.h"
#include "engine/render/WindowPlacement.h"

#include <SDL2/SDL_rect.h>

#include <memory>
#include <string>
#include <vector>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

class WindowRenderer final : public Renderer {
public:
    // Opens the window; check ok(). Needs SDL's video subsystem initialised. With a placement
    // (already fitted to the displays) the window opens there, else centred at width x height.
    WindowRenderer(const std::string& title, int width, int height, const WindowPlacement* placement = nullptr);
    ~WindowRenderer() override;
    WindowRenderer(const WindowRenderer&) = delete;
    WindowRenderer& operator=(const WindowRenderer&) = delete;

    bool ok() const { return drawer_ != nullptr; }
    int pixelWidth() const override { return pixelWidth_; }
    int pixelHeight() const override { return pixelHeight_; }
    void DrawFrame(const DrawList& list) override;
    // SDL's software renderer draws into the window's own pixels, which stay between frames.
    bool keepsPicture() const override { return rendererName_ == "software"; }
    void DrawRegions(const DrawList& list, const std::vector<PixelRect>& regions) override;
    bool SavePNG(const std::string& path) override;
    SdlDrawer* drawer() const override { return drawer_.get(); }
    // Draws `list`, keeps a copy of the pixels for SavePNG, then presents.
    void DrawAndCapture(const DrawList& list);

    // Handles one SDL event (resizes here, input and focus through SdlInput).
    void Handle(const SDL_Event& event);
    SdlInput& input() { return input_; }
    const std::string& rendererName() const { return rendererName_; }
    // Why this renderer was chosen, in a few words.
    const std::string& rendererReason() const { return rendererReason_; }
    // Minimised or hidden: nothing of it can be seen.
    bool hidden() const { return hidden_; }
    bool fullScreen() const { return fullScreen_; }
    // Switches full screen on or off; false, logged, when the window system refuses.
    bool SetFullScreen(bool on);
    // Where the window is now; in full screen, where it was before and goes back to.
    WindowPlacement placement() const;
    // The window lost its picture (an expose, a resize, a restore) since the last call.
    bool TakeExposed();

private:
    void UpdateSize();
    SDL_Renderer* ChooseRenderer(std::string& reason);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlDrawer> drawer_;
    SdlInput input_;
    int pixelWidth_ = 0, pixelHeight_ = 0;
    // Where the drawn screen sits in the window (not at 0,0 when letterboxed in full screen).
    int viewX_ = 0, viewY_ = 0;
    std::string rendererName_;
    std::string rendererReason_;
    bool hidden_ = false;
    bool exposed_ = false;
    bool fullScreen_ = false;
    PixelBox windowedBox_;  // the window's place before it went full screen
    SDL_Surface* capture_ = nullptr;
    std::vector<SDL_Rect> rects_;
};

}  // namespace engine
