#pragma once
// A small software canvas for the procedural art: premultiplied RGBA floats, shapes drawn by
// signed distance per pixel so that every edge is anti-aliased, and "over" compositing.
// Sprites are rasterised once into a canvas, then uploaded as a texture.
#include "engine/ui/Color.h"

#include <functional>
#include <vector>

namespace engine {

struct Paint {
    Color top = Color::White();     // colour at the top of the shape's box (or the centre, radial)
    Color bottom = Color::White();  // colour at the bottom (or the edge, radial)
    bool radial = false;
};

class Canvas {
public:
    Canvas(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }

    // Signed distance in pixels from a point (pixel centre coordinates, y down) to a shape:
    // negative inside, positive outside.
    using Distance = std::function<float(float x, float y)>;

    // Fills the shape whose distance is `sdf` inside the box (x, y, w, h); `blur` softens the
    // edge over that many pixels (shadows and glows); `stroke` > 0 draws only an outline of that width.
    void FillShape(const Distance& sdf, float x, float y, float w, float h, const Paint& paint, float blur = 0,
                   float stroke = 0);
    // Composites a premultiplied image of size sw x sh into the box (x, y, w, h), rotated by
    // `degrees` about the box centre, sampled bilinearly, multiplied by `opacity`.
    void DrawImage(const std::vector<float>& image, int sw, int sh, float x, float y, float w, float h,
                   float degrees = 0, float opacity = 1);

    // Premultiplied RGBA, row-major, top row first.
    const std::vector<float>& pixels() const { return pixels_; }
    // Straight-alpha 8-bit ARGB (0xAARRGGBB per pixel), for an SDL surface.
    std::vector<unsigned> ToArgb() const;

    // Shape distances (all in pixels, y down).
    static float RoundRect(float px, float py, float x, float y, float w, float h, float radius);
    static float Ellipse(float px, float py, float cx, float cy, float rx, float ry);
    static float Segment(float px, float py, float ax, float ay, float bx, float by, float halfWidth);
    // A closed polygon given as x0,y0,x1,y1,...
    static float Polygon(float px, float py, const std::vector<float>& points);

    // Area-averaging resample of a premultiplied image (downscaling quality for emoji).
    static std::vector<float> Resample(const std::vector<float>& src, int sw, int sh, int dw, int dh);

private:
    void Blend(int index, float r, float g, float b, float a);

    int width_, height_;
    std::vector<float> pixels_;
};

}  // namespace engine
