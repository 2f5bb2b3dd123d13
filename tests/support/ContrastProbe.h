#pragma once
// Reads how well a label's letters stand out from what they are drawn on, from the pixels of
// the last offscreen frame. The text's colour is the label's own (each coloured run's, where the
// text carries colour markup); its pixels are the ones of that colour inside the box its lines
// are drawn in. What the letters are read against is measured around them: for text outlined
// at least two pixels wide, the median of the ring right next to the letters (the outline);
// otherwise the median of what lies at least two pixels away from any letter (the anti-aliased
// edges belong to neither). The ratio is the usual one of relative luminances,
// (lighter + 0.05) / (darker + 0.05).
#include "engine/core/GameObject.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "TemplateScan.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

struct Srgb {
    int r = 0, g = 0, b = 0;
};

// Relative luminance of an sRGB colour (0 black .. 1 white).
inline double RelativeLuminance(const Srgb& c) {
    auto linear = [](int v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

inline double ContrastRatio(double luminanceA, double luminanceB) {
    const double hi = std::max(luminanceA, luminanceB), lo = std::min(luminanceA, luminanceB);
    return (hi + 0.05) / (lo + 0.05);
}

inline double ContrastRatio(const Srgb& a, const Srgb& b) { return ContrastRatio(RelativeLuminance(a), RelativeLuminance(b)); }

inline Srgb ToSrgb(const engine::Color& c) {
    auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return {byte(c.r), byte(c.g), byte(c.b)};
}

struct LabelContrast {
    bool measured = false;  // false: no letters of the label's colour were found where it is drawn
    bool outside = false;   // the label lies outside the frame or the clip of its list
    double ratio = 0;       // the lowest over the label's text colours
    Srgb text, background;  // of the lowest
    int textPixels = 0, backgroundPixels = 0;
    std::string why;  // when not measured
};

class ContrastProbe {
public:
    // The current offscreen frame; it must have been drawn since the interface last changed.
    ContrastProbe() : frame_(dynamic_cast<engine::OffscreenRenderer*>(engine::RenderSystem::current())) {}
    bool ok() const { return frame_ != nullptr; }

    Srgb At(int x, int y) const {
        const unsigned p = frame_->PixelAt(x, y);
        return {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF), static_cast<int>(p & 0xFF)};
    }

    LabelContrast Measure(const engine::UILabel& label) const {
        LabelContrast result;
        // The box, a little widened (the font's ascent and the layout's estimate differ), cut to
        // the screen and to the clipping panels the label is drawn in.
        auto box = LabelInkBox(label);
        box = {box[0] - 3, box[1] - 3, box[2] + 3, box[3] + 3};
        for (const engine::UIPanel* panel = label.panel(); panel;) {
            if (panel->clips()) {
                const engine::UIRect r = panel->ClipRect();
                float ax = 0, ay = 0, bx = 0, by = 0;
                engine::UIRoot::UIToScreen({r.xMin, r.yMin, 0}, ax, ay);
                engine::UIRoot::UIToScreen({r.xMax, r.yMax, 0}, bx, by);
                box = {std::max(box[0], std::min(ax, bx)), std::max(box[1], std::min(ay, by)), std::min(box[2], std::max(ax, bx)),
                       std::min(box[3], std::max(ay, by))};
            }
            const engine::GameObject* up = panel->gameObject().parent();
            panel = nullptr;
            for (; up && !panel; up = up->parent()) panel = up->GetComponent<engine::UIPanel>();
        }
        const int x0 = std::max(0, static_cast<int>(std::floor(box[0]))), y0 = std::max(0, static_cast<int>(std::floor(box[1])));
        const int x1 = std::min(frame_->pixelWidth(), static_cast<int>(std::ceil(box[2]))),
                  y1 = std::min(frame_->pixelHeight(), static_cast<int>(std::ceil(box[3])));
        const int w = x1 - x0, h = y1 - y0;
        if (w < 2 || h < 2) {
            result.outside = true;
            result.why = "its box lies outside the frame";
            return result;
        }
        std::vector<Srgb> pixels(static_cast<std::size_t>(w * h));
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) pixels[static_cast<std::size_t>(y * w + x)] = At(x0 + x, y0 + y);
        }
        auto median = [](std::vector<double>& v) {
            std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
            return v[v.size() / 2];
        };
        // The colours the letters are drawn in (a faded label's are mixed with what is behind).
        const float alpha = label.FinalAlpha();
        std::vector<engine::Color> inks;
        for (const auto& line : label.Lines()) {
            for (const auto& run : line.runs) {
                engine::Color c = run.colored ? run.color : label.color;
                c.a = alpha * (run.colored ? run.color.a : 1.0f);
                if (std::none_of(inks.begin(), inks.end(), [&](const engine::Color& k) { return k == c; })) inks.push_back(c);
            }
        }
        // Distance in pixels (8-neighbour steps, up to 4) from the nearest pixel of a given set.
        auto distances = [&](const std::vector<char>& set) {
            std::vector<int> d(pixels.size(), 99);
            for (std::size_t i = 0; i < set.size(); ++i) {
                if (set[i]) d[i] = 0;
            }
            for (int step = 1; step <= 4; ++step) {
                std::vector<int> next = d;
                for (int y = 0; y < h; ++y) {
                    for (int x = 0; x < w; ++x) {
                        if (d[static_cast<std::size_t>(y * w + x)] != 99) continue;
                        for (int dy = -1; dy <= 1; ++dy) {
                            for (int dx = -1; dx <= 1; ++dx) {
                                const int nx = x + dx, ny = y + dy;
                                if (nx >= 0 && ny >= 0 && nx < w && ny < h && d[static_cast<std::size_t>(ny * w + nx)] == step - 1) {
                                    next[static_cast<std::size_t>(y * w + x)] = step;
                                }
                            }
                        }
                    }
                }
                d = std::move(next);
            }
            return d;
        };
        // Outlined letters are read against their outline, when it is at least about a pixel wide.
        const auto corners = label.WorldCorners();
        float ax = 0, ay = 0, bx = 0, by = 0;
        engine::UIRoot::UIToScreen(corners[0], ax, ay);
        engine::UIRoot::UIToScreen(corners[1], bx, by);
        const float pixelsPerUnit = std::hypot(bx - ax, by - ay) / static_cast<float>(std::max(label.height, 1));
        int outline = label.effect == engine::LabelEffect::Outline && label.effectColor.a > 0.5f
                          ? static_cast<int>(std::lround(label.effectDistance * pixelsPerUnit))
                          : 0;
        // A one-pixel outline is mostly the letters' own soft edge: they are read against the art.
        if (outline < 2) outline = 0;
        result.ratio = 1e9;
        bool any = false;
        for (const engine::Color& ink : inks) {
            Srgb drawn = ToSrgb(ink);
            if (ink.a < 0.98f) {
                // Mixed with what lies around the box.
                std::vector<double> r, g, b;
                for (int x = 0; x < w; ++x) {
                    for (int y : {0, h - 1}) {
                        const Srgb& p = pixels[static_cast<std::size_t>(y * w + x)];
                        r.push_back(p.r), g.push_back(p.g), b.push_back(p.b);
                    }
                }
                const double mr = median(r), mg = median(g), mb = median(b);
                drawn = {static_cast<int>(std::lround(ink.r * 255 * ink.a + mr * (1 - ink.a))),
                         static_cast<int>(std::lround(ink.g * 255 * ink.a + mg * (1 - ink.a))),
                         static_cast<int>(std::lround(ink.b * 255 * ink.a + mb * (1 - ink.a)))};
            }
            std::vector<char> letters(pixels.size(), 0);
            int count = 0;
            for (std::size_t i = 0; i < pixels.size(); ++i) {
                const Srgb& p = pixels[i];
                if (std::abs(p.r - drawn.r) <= 20 && std::abs(p.g - drawn.g) <= 20 && std::abs(p.b - drawn.b) <= 20) {
                    letters[i] = 1;
                    ++count;
                }
            }
            // Every coloured run is short or long; one that draws nothing here (a space) is passed over.
            if (count < 4) continue;
            const std::vector<int> d = distances(letters);
            std::vector<double> around;
            for (std::size_t i = 0; i < pixels.size(); ++i) {
                const bool take = outline > 0 ? d[i] >= 1 && d[i] <= outline : d[i] >= 2;
                if (take) around.push_back(RelativeLuminance(pixels[i]));
            }
            if (around.size() < 8) {
                // Letters cover the whole box: nothing to read them against but themselves.
                around.assign(1, RelativeLuminance(drawn));
            }
            const std::size_t backgroundPixels = around.size();
            const double background = median(around);
            const double ratio = ContrastRatio(RelativeLuminance(drawn), background);
            any = true;
            if (ratio < result.ratio) {
                result.ratio = ratio;
                result.text = drawn;
                result.textPixels = count;
                result.backgroundPixels = static_cast<int>(backgroundPixels);
                // The median pixel itself, for the report.
                for (std::size_t i = 0; i < pixels.size(); ++i) {
                    if (std::abs(RelativeLuminance(pixels[i]) - background) < 1e-9) {
                        result.background = pixels[i];
                        break;
                    }
                }
            }
        }
        result.measured = any;
        if (!any) {
            result.ratio = 0;
            result.why = "no letters of its colour are drawn where it stands";
        }
        return result;
    }

private:
    engine::OffscreenRenderer* frame_;
};

}  // namespace testing_support
