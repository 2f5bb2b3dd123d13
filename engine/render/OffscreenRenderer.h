#pragma once
// Draws frames into memory with SDL's software renderer: no display, no video driver (only
// SDL_Init(0)). For tests, benchmarks and `--screenshot` in headless runs.
#include "engine/render/Renderer.h"
#include "engine/render/SdlDrawer.h"
#include "engine/sdl/SdlApi.h"

#include <memory>

struct SDL_Surface;
struct SDL_Renderer;

namespace engine {

class OffscreenRenderer final : public Renderer {
public:
    // A frame of width x height pixels; check ok() (fails only when SDL cannot allocate it).
    OffscreenRenderer(int width, int height);
    ~OffscreenRenderer() override;
    OffscreenRenderer(const OffscreenRenderer&) = delete;
    OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

    bool ok() const { return drawer_ != nullptr; }
    int pixelWidth() const override { return width_; }
    int pixelHeight() const override { return height_; }
    void DrawFrame(const DrawList& list) override;
    bool keepsPicture() const override { return true; }
    void DrawRegions(const DrawList& list, const std::vector<PixelRect>& regions) override;
    bool SavePNG(const std::string& path) override;

    // The frame's pixels (ARGB8888), for tests.
    SDL_Surface* surface() const { return surface_; }
    // 0xAARRGGBB at pixel (x, y), 0 outside.
    unsigned PixelAt(int x, int y) const;
    SdlDrawer* drawer() const override { return drawer_.get(); }

private:
    int width_, height_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlDrawer> drawer_;
};

}  // namespace engine
