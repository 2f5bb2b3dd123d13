/*
 * Renders draw lists into a memory surface through a software renderer and an SdlDrawer that share
 * it. The constructor builds surface, renderer and drawer in that order and stops at the first
 * failure, so a missing drawer turns both draw calls into no-ops. The picture stays on the surface
 * between calls, which lets DrawRegions redraw parts of it and SavePNG and PixelAt read the
 * result.
 */
#include "engine/render/OffscreenRenderer.h"

#include "engine/core/Log.h"
#include "engine/sdl/SdlApi.h"


namespace engine {

OffscreenRenderer::OffscreenRenderer(int width, int height) : width_(width), height_(height) {
    surface_ = Sdl().SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) {
        Log::Error(std::string("offscreen frame cannot be created: ") + Sdl().SDL_GetError());
        return;
    }
    renderer_ = Sdl().SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        Log::Error(std::string("software renderer cannot be created: ") + Sdl().SDL_GetError());
        return;
    }
    Sdl().SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    drawer_ = std::make_unique<SdlDrawer>(renderer_);
    drawer_->UseSoftwareTarget(nullptr, surface_);
}

OffscreenRenderer::~OffscreenRenderer() {
    drawer_.reset();  // textures go before their renderer
    if (renderer_) Sdl().SDL_DestroyRenderer(renderer_);
    if (surface_) Sdl().SDL_FreeSurface(surface_);
}

void OffscreenRenderer::DrawFrame(const DrawList& list) {
    if (!drawer_) return;
    drawer_->Draw(list, kBackground);
    Sdl().SDL_RenderPresent(renderer_);
}

void OffscreenRenderer::DrawRegions(const DrawList& list, const std::vector<PixelRect>& regions) {
    if (!drawer_) return;
    // Once per frame, before the regions: it zeroes the counts that DrawRegion then adds to.
    drawer_->NextFrame();
    for (const PixelRect& r : regions) drawer_->DrawRegion(list, kBackground, SDL_Rect{r.x, r.y, r.w, r.h});
    Sdl().SDL_RenderPresent(renderer_);
}

bool OffscreenRenderer::SavePNG(const std::string& path) {
    if (!surface_) return false;
    if (Img().IMG_SavePNG(surface_, path.c_str()) != 0) {
        Log::Error("screenshot '" + path + "' cannot be written: " + Sdl().SDL_GetError());
        return false;
    }
    return true;
}

unsigned OffscreenRenderer::PixelAt(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return 0;
    // Rows are pitch bytes apart, which may exceed width * 4, so the row is found in bytes before
    // 32-bit pixels are read.
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch);
    return row[x];
}

}  // namespace engine
