#pragma once
// Something that shows frames: the SDL window or an offscreen surface. A frame is the current
// interface (DrawList::Build) drawn in panel order, then presented.
#include "engine/ui/Color.h"

#include <string>
#include <vector>

namespace engine {

class DrawList;
class SdlDrawer;

// A rectangle of screen pixels.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
};

class Renderer {
public:
    virtual ~Renderer() = default;

    // Drawing surface size in pixels (also published as engine::Screen::width/height).
    virtual int pixelWidth() const = 0;
    virtual int pixelHeight() const = 0;
    // Draws `list` over a cleared background and shows it.
    virtual void DrawFrame(const DrawList& list) = 0;
    // The picture stays on the surface between frames (a software surface, not a swapped back
    // buffer), so a frame may redraw only the region that changed.
    virtual bool keepsPicture() const { return false; }
    // Draws only the items that touch `regions` (the rest of the picture is kept) and shows it.
    virtual void DrawRegions(const DrawList& list, const std::vector<PixelRect>& regions) {
        (void)regions;
        DrawFrame(list);
    }
    // Writes the last drawn frame as a PNG file; false (logged) on failure.
    virtual bool SavePNG(const std::string& path) = 0;
    // What draws the frames (its caches and counts), or none.
    virtual SdlDrawer* drawer() const = 0;

    // The café cream behind everything (areas no widget covers, e.g. beyond a letterbox).
    static constexpr Color kBackground{0.98f, 0.93f, 0.86f, 1};
};

}  // namespace engine
