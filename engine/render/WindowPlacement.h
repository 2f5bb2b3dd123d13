#pragma once
// Where the desktop window was: its size, position and full-screen state, kept in a small JSON
// file in the data folder between runs. The pure parts (reading, writing, fitting to the
// displays that exist now, the letterbox of full screen) are here so they can be checked
// without a display.
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct PixelBox {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const PixelBox&) const = default;
};

struct WindowPlacement {
    // The window's place when it is not full screen (screen coordinates, window points).
    PixelBox box;
    bool fullScreen = false;
    bool operator==(const WindowPlacement&) const = default;

    // Smallest window in which the portrait interface stays legible (a third of its reference size).
    static constexpr int kMinWidth = 360, kMinHeight = 640;

    static std::string ToJson(const WindowPlacement& placement);
    // The placement in `text`; none, with `error` set, when it is not one.
    static std::optional<WindowPlacement> FromJson(const std::string& text, std::string& error);
    // Reads `path`; none, with `error` set, when it is missing or bad.
    static std::optional<WindowPlacement> Load(const std::string& path, std::string& error);
    // Writes `path` through a temporary file renamed over it, so a crash leaves the old file or
    // the new one, never half of one.
    static bool Save(const std::string& path, const WindowPlacement& placement, std::string& error);

    // `saved` moved and shrunk onto one of `displays` (their usable areas): the one holding the
    // window's centre, else the one it overlaps most, else the first, centred there. The size
    // stays at least the minimum, unless the display itself is smaller.
    static WindowPlacement FitToDisplays(const WindowPlacement& saved, const std::vector<PixelBox>& displays);
    // The largest box of the interface's portrait shape centred in an output of w x h pixels;
    // the whole output when it is already as narrow as that shape or narrower.
    static PixelBox Letterbox(int outputWidth, int outputHeight);
};

}  // namespace engine
