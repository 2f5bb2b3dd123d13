/*
 * Draws shapes and images in software into a float RGBA buffer whose colours are premultiplied by
 * alpha. FillShape turns a signed distance, negative inside, into coverage per pixel, and
 * DrawImage samples a scaled and rotated bitmap. Both pass their pixels to Blend, which lays them
 * over what is already there, so the order of calls decides what covers what. The static shape
 * functions return distances in the sign convention FillShape expects, and ToArgb turns the buffer
 * into packed 8-bit pixels with straight alpha.
 */
#include "engine/render/Canvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

// One axis of an area-averaging resample: each output cell averages the input cells it covers,
// partial cells weighted by the covered fraction.
std::vector<float> ResampleAxis(const std::vector<float>& src, int sw, int sh, int dw, bool horizontal) {
    const int srcLen = horizontal ? sw : sh;
    const int lines = horizontal ? sh : sw;
    // Only the resampled axis changes length; the other keeps its size.
    const int dstW = horizontal ? dw : sw, dstH = horizontal ? sh : dw;
    std::vector<float> out(static_cast<std::size_t>(dstW) * static_cast<std::size_t>(dstH) * 4, 0.0f);
    const double scale = static_cast<double>(srcLen) / dw;
    for (int line = 0; line < lines; ++line) {
        for (int d = 0; d < dw; ++d) {
            // The input span this output cell covers. Going from 3 cells to 2, scale is 1.5, so
            // cell 0 spans 0 to 1.5 and takes input 0 with weight 1 and input 1 with weight 0.5.
            const double a = d * scale, b = (d + 1) * scale;
            float acc[4] = {0, 0, 0, 0};
            double total = 0;
            for (int s = static_cast<int>(a); s < srcLen && s < b; ++s) {
                const double wgt = std::min<double>(b, s + 1) - std::max<double>(a, s);
                if (wgt <= 0) continue;
                const int sx = horizontal ? s : line, sy = horizontal ? line : s;
                const float* p = &src[(static_cast<std::size_t>(sy) * static_cast<std::size_t>(sw) + static_cast<std::size_t>(sx)) * 4];
                for (int k = 0; k < 4; ++k) acc[k] += static_cast<float>(wgt) * p[k];
                total += wgt;
            }
            const int ox = horizontal ? d : line, oy = horizontal ? line : d;
            float* o = &out[(static_cast<std::size_t>(oy) * static_cast<std::size_t>(dstW) + static_cast<std::size_t>(ox)) * 4];
            // Dividing by the weight actually gathered, not by scale, keeps the last cell right
            // when rounding pushes its span past the input's end.
            for (int k = 0; k < 4; ++k) o[k] = total > 0 ? acc[k] / static_cast<float>(total) : 0;
        }
    }
    return out;
}

}  // namespace

// Sizes below 1 become 1, so the buffer is never empty. It starts out fully transparent.
Canvas::Canvas(int width, int height)
    : width_(std::max(1, width)), height_(std::max(1, height)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 0.0f) {}

// The colour must already be multiplied by a. Half-opaque red (0.5, 0, 0, 0.5) over opaque blue
// (0, 0, 1, 1) gives (0.5, 0, 0.5, 1). The index is not checked here; callers clip their loops to
// the canvas.
void Canvas::Blend(int index, float r, float g, float b, float a) {
    float* d = &pixels_[static_cast<std::size_t>(index) * 4];
    const float k = 1 - a;
    d[0] = r + d[0] * k;
    d[1] = g + d[1] * k;
    d[2] = b + d[2] * k;
    d[3] = a + d[3] * k;
}

void Canvas::FillShape(const Distance& sdf, float x, float y, float w, float h, const Paint& paint, float blur,
                       float stroke) {
    // Blur and stroke each reach outwards by half their size, so this margin holds both plus the
    // antialiased edge. Parts of a shape further outside the given box are not drawn.
    const float pad = blur + stroke + 2;
    const int x0 = std::max(0, static_cast<int>(std::floor(x - pad)));
    const int y0 = std::max(0, static_cast<int>(std::floor(y - pad)));
    const int x1 = std::min(width_, static_cast<int>(std::ceil(x + w + pad)));
    const int y1 = std::min(height_, static_cast<int>(std::ceil(y + h + pad)));
    // At least one pixel of ramp, which antialiases sharp edges and avoids a division by zero.
    const float soft = std::max(1.0f, blur);
    const float cx = x + w * 0.5f, cy = y + h * 0.5f;
    for (int j = y0; j < y1; ++j) {
        for (int i = x0; i < x1; ++i) {
            const float px = static_cast<float>(i) + 0.5f, py = static_cast<float>(j) + 0.5f;
            float d = sdf(px, py);
            // Turns the filled shape into a band centred on its outline. With a stroke of 4, a
            // distance of -1 becomes -1 (inside the band) and 3 becomes 1 (outside).
            if (stroke > 0) d = std::fabs(d) - stroke * 0.5f;
            // Coverage is one half on the edge itself. With soft at 1 it reaches 1 at distance
            // -0.5 and 0 at 0.5.
            float cov = Clamp01(0.5f - d / soft);
            // Smoothstep eases both ends of a wide ramp and leaves 0, 0.5 and 1 where they were.
            if (blur > 1) cov = cov * cov * (3 - 2 * cov);
            if (cov <= 0) continue;
            float t;
            if (paint.radial) {
                // t is 0 at the centre of the box and 1 on the ellipse inscribed in it and beyond.
                // The lower bound of 1 guards against division by zero for very thin boxes.
                const float nx = (px - cx) / std::max(1.0f, w * 0.5f), ny = (py - cy) / std::max(1.0f, h * 0.5f);
                t = Clamp01(std::sqrt(nx * nx + ny * ny));
            } else {
                t = Clamp01((py - y) / std::max(1.0f, h));
            }
            const Color& a = paint.top;
            const Color& b = paint.bottom;
            const float cr = a.r + (b.r - a.r) * t, cg = a.g + (b.g - a.g) * t, cb = a.b + (b.b - a.b) * t;
            // The gradient mixes straight colours; the multiplication by alpha that Blend needs
            // happens only in the call below.
            const float ca = (a.a + (b.a - a.a) * t) * cov;
            Blend(j * width_ + i, cr * ca, cg * ca, cb * ca, ca);
        }
    }
}

// Walks the destination pixels and maps each back into the image, so rotation leaves no gaps. The
// image holds premultiplied RGBA floats, and positive degrees turn it clockwise about the centre
// of its box. Each pixel reads only four texels however far the image shrinks, whereas Resample
// averages all the covered ones.
void Canvas::DrawImage(const std::vector<float>& image, int sw, int sh, float x, float y, float w, float h,
                       float degrees, float opacity) {
    if (sw <= 0 || sh <= 0 || w <= 0 || h <= 0) return;
    const float rad = degrees * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(rad), s = std::sin(rad);
    const float cx = x + w * 0.5f, cy = y + h * 0.5f;
    // Half the diagonal bounds the box at any angle; the extra pixel leaves room for the filtered
    // edge.
    const float reach = std::sqrt(w * w + h * h) * 0.5f + 1;
    const int x0 = std::max(0, static_cast<int>(std::floor(cx - reach)));
    const int y0 = std::max(0, static_cast<int>(std::floor(cy - reach)));
    const int x1 = std::min(width_, static_cast<int>(std::ceil(cx + reach)));
    const int y1 = std::min(height_, static_cast<int>(std::ceil(cy + reach)));
    const float sxScale = static_cast<float>(sw) / w, syScale = static_cast<float>(sh) / h;
    auto texel = [&](int tx, int ty, int k) -> float {
        // Texels outside the image are transparent, so its borders fade out smoothly instead of
        // ending in steps.
        if (tx < 0 || ty < 0 || tx >= sw || ty >= sh) return 0;
        return image[(static_cast<std::size_t>(ty) * static_cast<std::size_t>(sw) + static_cast<std::size_t>(tx)) * 4 + static_cast<std::size_t>(k)];
    };
    for (int j = y0; j < y1; ++j) {
        for (int i = x0; i < x1; ++i) {
            const float dx = static_cast<float>(i) + 0.5f - cx, dy = static_cast<float>(j) + 0.5f - cy;
            // Inverse rotation into the image's own frame.
            const float lx = dx * c + dy * s + w * 0.5f, ly = -dx * s + dy * c + h * 0.5f;
            // Texel centres lie at half positions: unscaled and unrotated, a pixel centre at 0.5
            // maps to exactly texel 0.
            const float u = lx * sxScale - 0.5f, v = ly * syScale - 0.5f;
            if (u < -1 || v < -1 || u > static_cast<float>(sw) || v > static_cast<float>(sh)) continue;
            // floor is needed because u and v can be negative: -0.25 gives texel -1 with fraction
            // 0.75, where a plain cast would give 0.
            const int tx = static_cast<int>(std::floor(u)), ty = static_cast<int>(std::floor(v));
            const float fx = u - static_cast<float>(tx), fy = v - static_cast<float>(ty);
            float px[4];
            for (int k = 0; k < 4; ++k) {
                const float top = texel(tx, ty, k) * (1 - fx) + texel(tx + 1, ty, k) * fx;
                const float bottom = texel(tx, ty + 1, k) * (1 - fx) + texel(tx + 1, ty + 1, k) * fx;
                // Opacity scales the colours along with alpha because they are premultiplied.
                px[k] = (top * (1 - fy) + bottom * fy) * opacity;
            }
            if (px[3] <= 0) continue;
            Blend(j * width_ + i, px[0], px[1], px[2], px[3]);
        }
    }
}

std::vector<unsigned> Canvas::ToArgb() const {
    std::vector<unsigned> out(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float* p = &pixels_[i * 4];
        const float a = Clamp01(p[3]);
        auto byte = [](float v) { return static_cast<unsigned>(std::lround(Clamp01(v) * 255.0f)); };
        // Undoes the premultiplication: (0.5, 0, 0, 0.5) becomes 0x80FF0000. Zero alpha gives 0
        // for the whole pixel rather than a division by zero.
        const float inv = a > 0 ? 1 / a : 0;
        out[i] = (byte(a) << 24) | (byte(p[0] * inv) << 16) | (byte(p[1] * inv) << 8) | byte(p[2] * inv);
    }
    return out;
}

float Canvas::RoundRect(float px, float py, float x, float y, float w, float h, float radius) {
    // A radius beyond half the shorter side is cut to that half, which gives a pill shape.
    const float r = std::min({radius, w * 0.5f, h * 0.5f});
    // Symmetry folds the point into one quadrant, measured from the centre of the corner's arc.
    // For a 10 by 10 box at the origin with radius 2, the point (12, 5) gives qx 4 and qy -3,
    // hence distance 2.
    const float qx = std::fabs(px - (x + w * 0.5f)) - (w * 0.5f - r);
    const float qy = std::fabs(py - (y + h * 0.5f)) - (h * 0.5f - r);
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

float Canvas::Ellipse(float px, float py, float cx, float cy, float rx, float ry) {
    rx = std::max(rx, 0.5f);
    ry = std::max(ry, 0.5f);
    const float dx = px - cx, dy = py - cy;
    const float k0 = std::sqrt((dx / rx) * (dx / rx) + (dy / ry) * (dy / ry));
    const float k1 = std::sqrt((dx / (rx * rx)) * (dx / (rx * rx)) + (dy / (ry * ry)) * (dy / (ry * ry)));
    // At the centre both terms vanish, so the quotient below would be 0/0.
    if (k1 <= 1e-6f) return -std::min(rx, ry);
    // An estimate from the implicit equation and its gradient, exact for circles: with both radii
    // 5 and a point 10 away, k0 is 2, k1 is 0.4 and the result is 5.
    return k0 * (k0 - 1) / k1;
}

float Canvas::Segment(float px, float py, float ax, float ay, float bx, float by, float halfWidth) {
    const float pax = px - ax, pay = py - ay, bax = bx - ax, bay = by - ay;
    const float len2 = bax * bax + bay * bay;
    // Clamping to the end points gives the line round caps; a segment of zero length becomes a
    // dot.
    const float t = len2 > 0 ? Clamp01((pax * bax + pay * bay) / len2) : 0;
    const float dx = pax - bax * t, dy = pay - bay * t;
    return std::sqrt(dx * dx + dy * dy) - halfWidth;
}

float Canvas::Polygon(float px, float py, const std::vector<float>& pts) {
    const std::size_t n = pts.size() / 2;
    // Fewer than three points count as infinitely far away, so FillShape paints nothing.
    if (n < 3) return 1e9f;
    float d = (px - pts[0]) * (px - pts[0]) + (py - pts[1]) * (py - pts[1]);
    float sign = 1;
    // j trails i and starts at the last point, which closes the outline.
    for (std::size_t i = 0, j = n - 1; i < n; j = i, ++i) {
        const float vix = pts[2 * i], viy = pts[2 * i + 1], vjx = pts[2 * j], vjy = pts[2 * j + 1];
        const float ex = vjx - vix, ey = vjy - viy, wx = px - vix, wy = py - viy;
        const float e2 = ex * ex + ey * ey;
        const float t = e2 > 0 ? Clamp01((wx * ex + wy * ey) / e2) : 0;
        const float bx = wx - ex * t, by = wy - ey * t;
        d = std::min(d, bx * bx + by * by);
        // Flips the sign for each edge crossed by a horizontal ray from the point. The half-open y
        // test counts a vertex shared by two edges once. Areas enclosed twice come out as outside.
        const bool c1 = py >= viy, c2 = py < vjy, c3 = ex * wy > ey * wx;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
    }
    return sign * std::sqrt(d);
}

std::vector<float> Canvas::Resample(const std::vector<float>& src, int sw, int sh, int dw, int dh) {
    if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) return {};
    const auto horizontal = ResampleAxis(src, sw, sh, dw, true);
    // The first pass has already changed the width, so this one must read rows of dw cells: 4 by 4
    // to 2 by 2 goes through 2 by 4.
    return ResampleAxis(horizontal, dw, sh, dh, false);
}

}  // namespace engine
