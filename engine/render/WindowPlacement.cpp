/*
 * Turns a window's place into JSON and back, stores it on disk, and works out where a window or a
 * portrait picture fits. Load leaves every check of the content to FromJson, and Save writes what
 * ToJson returns. FitToDisplays is a separate step that the caller makes with the displays present
 * now, because FromJson accepts places that lie on none of them.
 */
#include "engine/render/WindowPlacement.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {
namespace {

// The interface's reference shape (UIRoot's 1080 x 1920).
constexpr long long kShapeW = 1080, kShapeH = 1920;

// Boxes that only touch give 0. The product is taken as long long because 100000 x 100000 does not
// fit an int.
long long Overlap(const PixelBox& a, const PixelBox& b) {
    const long long w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
    const long long h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
    return w > 0 && h > 0 ? w * h : 0;
}

bool Contains(const PixelBox& d, int x, int y) { return x >= d.x && x < d.x + d.w && y >= d.y && y < d.y + d.h; }

}  // namespace

std::string WindowPlacement::ToJson(const WindowPlacement& p) {
    nlohmann::ordered_json j;
    j["x"] = p.box.x;
    j["y"] = p.box.y;
    j["width"] = p.box.w;
    j["height"] = p.box.h;
    j["fullScreen"] = p.fullScreen;
    return j.dump() + "\n";
}

std::optional<WindowPlacement> WindowPlacement::FromJson(const std::string& text, std::string& error) {
    // With exceptions off, malformed text gives a discarded value, which is no object either, so
    // one check covers both cases.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    WindowPlacement p;
    for (auto [name, field] : {std::pair{"x", &p.box.x}, {"y", &p.box.y}, {"width", &p.box.w}, {"height", &p.box.h}}) {
        auto it = j.find(name);
        if (it == j.end() || !it->is_number_integer()) {
            error = std::string("\"") + name + "\" is missing or not a whole number";
            return std::nullopt;
        }
        const auto value = it->get<long long>();
        // The limit also keeps later sums such as x + w well inside an int.
        if (value < -100000 || value > 100000) {
            error = std::string("\"") + name + "\" is out of range";
            return std::nullopt;
        }
        *field = static_cast<int>(value);
    }
    if (p.box.w <= 0 || p.box.h <= 0) {
        error = "the size is not positive";
        return std::nullopt;
    }
    auto full = j.find("fullScreen");
    // A missing entry is accepted and means windowed; only one of the wrong type is refused.
    if (full != j.end() && !full->is_boolean()) {
        error = "\"fullScreen\" is not true or false";
        return std::nullopt;
    }
    p.fullScreen = full != j.end() && full->get<bool>();
    return p;
}

std::optional<WindowPlacement> WindowPlacement::Load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "no file";
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return FromJson(text.str(), error);
}

bool WindowPlacement::Save(const std::string& path, const WindowPlacement& placement, std::string& error) {
    const std::string temporary = path + ".tmp";
    {
        // The enclosing block closes the stream before the file is renamed.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << ToJson(placement);
        out.flush();
        if (!out) {
            error = "cannot write " + temporary;
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        // The message is built first because remove overwrites ec.
        error = "cannot replace " + path + ": " + ec.message();
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

WindowPlacement WindowPlacement::FitToDisplays(const WindowPlacement& saved, const std::vector<PixelBox>& displays) {
    WindowPlacement p = saved;
    if (displays.empty()) {
        p.box.w = std::max(p.box.w, kMinWidth);
        p.box.h = std::max(p.box.h, kMinHeight);
        return p;
    }
    const int cx = saved.box.x + saved.box.w / 2, cy = saved.box.y + saved.box.h / 2;
    const PixelBox* home = nullptr;
    for (const PixelBox& d : displays) {
        if (Contains(d, cx, cy)) {
            home = &d;
            break;
        }
    }
    if (!home) {
        // Starting at 0 means a display without any overlap is not picked; on a tie the earlier
        // display stays.
        long long best = 0;
        for (const PixelBox& d : displays) {
            if (const long long o = Overlap(d, saved.box); o > best) {
                best = o;
                home = &d;
            }
        }
    }
    const bool lost = home == nullptr;  // on a display that is gone: start centred on the first
    if (lost) home = &displays.front();
    const PixelBox& d = *home;
    // The lower bound is cut to the display because clamp needs low <= high: a display 300 wide
    // gives 300 to 300.
    p.box.w = std::clamp(saved.box.w, std::min(kMinWidth, d.w), d.w);
    p.box.h = std::clamp(saved.box.h, std::min(kMinHeight, d.h), d.h);
    if (lost) {
        p.box.x = d.x + (d.w - p.box.w) / 2;
        p.box.y = d.y + (d.h - p.box.h) / 2;
    } else {
        // The size is already clamped, so the upper bound cannot fall below d.x. A window 540 wide
        // at x 1600 on a 1920 wide display at 0 moves to 1380.
        p.box.x = std::clamp(saved.box.x, d.x, d.x + d.w - p.box.w);
        p.box.y = std::clamp(saved.box.y, d.y, d.y + d.h - p.box.h);
    }
    return p;
}

PixelBox WindowPlacement::Letterbox(int outputWidth, int outputHeight) {
    if (outputWidth <= 0 || outputHeight <= 0) return PixelBox{0, 0, std::max(outputWidth, 0), std::max(outputHeight, 0)};
    // Wider than the portrait shape: full height, bars left and right.
    if (outputWidth * kShapeH > outputHeight * kShapeW) {
        // An output of 1920 x 1080 gives w = 1080 * 1080 / 1920 = 607 and x = (1920 - 607) / 2 =
        // 656.
        const int w = static_cast<int>(outputHeight * kShapeW / kShapeH);
        return PixelBox{(outputWidth - w) / 2, 0, w, outputHeight};
    }
    return PixelBox{0, 0, outputWidth, outputHeight};
}

}  // namespace engine
