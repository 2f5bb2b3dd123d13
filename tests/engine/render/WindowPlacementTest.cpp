// The window's remembered place: the file round trip, what a bad file gives, fitting a saved
// place to the displays there are now, and the letterbox of full screen.
#include "engine/render/WindowPlacement.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

namespace engine {
// Failures show a box as "x,y wxh".
void PrintTo(const PixelBox& b, std::ostream* os) { *os << b.x << "," << b.y << " " << b.w << "x" << b.h; }
}  // namespace engine

namespace {

namespace fs = std::filesystem;
using engine::PixelBox;
using engine::WindowPlacement;
using testing_support::TempDir;

// Checks a saved window box and its full-screen flag from disk to screen. The path runs from Save
// to Load, which hands back a placement or fills the error string with the reason. FitToDisplays
// then moves and sizes the box for a list of displays, and Letterbox places the portrait picture
// inside a full screen. The file tests share one error string within a test, while the fitting and
// letterbox tests are tables of input and expected box that touch no disk.
TEST(WindowPlacementTest, TheFileRoundTripsAndIsReplacedWhole) {
    TempDir dir;
    const std::string path = dir.File("window.json");
    std::string error;
    // Both passes write to the same path, so the second one also shows that an existing file is
    // replaced. The negative x stands for a display to the left of the origin and must come back
    // with its sign.
    for (const WindowPlacement& p : {WindowPlacement{{-1800, 40, 540, 960}, false}, WindowPlacement{{100, 200, 720, 1280}, true}}) {
        ASSERT_TRUE(WindowPlacement::Save(path, p, error)) << error;
        const auto back = WindowPlacement::Load(path, error);
        ASSERT_TRUE(back) << error;
        EXPECT_EQ(*back, p);
    }
    EXPECT_FALSE(fs::exists(path + ".tmp")) << "the temporary file is renamed over the old one";
    // Save does not create missing folders: it returns false and fills the error.
    EXPECT_FALSE(WindowPlacement::Save(dir.File("no/such/folder/window.json"), WindowPlacement{}, error));
    EXPECT_FALSE(error.empty());
}

TEST(WindowPlacementTest, AMissingOrBadFileGivesNoPlacementAndSaysWhy) {
    TempDir dir;
    std::string error;
    EXPECT_FALSE(WindowPlacement::Load(dir.File("window.json"), error));
    EXPECT_EQ(error, "no file");
    // Each text is paired with the exact message expected. An empty file, a cut-off object and an
    // array share one message, while a wrong field is named. The height 99999999999 is a whole
    // number but does not fit a 32-bit int, so it has its own message.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "not a JSON object"},
        {"{\"x\":1,\"y\":2,\"wid", "not a JSON object"},
        {"[1,2,3,4]", "not a JSON object"},
        {R"({"y":2,"width":540,"height":960})", "\"x\" is missing or not a whole number"},
        {R"({"x":1.5,"y":2,"width":540,"height":960})", "\"x\" is missing or not a whole number"},
        {R"({"x":"1","y":2,"width":540,"height":960})", "\"x\" is missing or not a whole number"},
        {R"({"x":1,"y":2,"width":0,"height":960})", "the size is not positive"},
        {R"({"x":1,"y":2,"width":540,"height":99999999999})", "\"height\" is out of range"},
        {R"({"x":1,"y":2,"width":540,"height":960,"fullScreen":"yes"})", "\"fullScreen\" is not true or false"},
    };
    for (const auto& [text, why] : cases) {
        SCOPED_TRACE(text);
        // The unnamed stream is closed at the end of this statement, so the text is on disk before
        // Load reads it.
        std::ofstream(dir.File("window.json"), std::ios::trunc) << text;
        // Neighbouring cases expect the same message, so a text left from the pass before could
        // hide a Load that sets none.
        error.clear();
        EXPECT_FALSE(WindowPlacement::Load(dir.File("window.json"), error));
        EXPECT_EQ(error, why);
    }
    // An older file without the full-screen flag is a windowed placement.
    const auto old = WindowPlacement::FromJson(R"({"x":1,"y":2,"width":540,"height":960})", error);
    ASSERT_TRUE(old);
    EXPECT_FALSE(old->fullScreen);
}

TEST(WindowPlacementTest, ASavedPlaceIsFittedToADisplayThatExists) {
    // The two large displays touch at x = 1920, and the right one is 56 pixels shorter, so the
    // tests can tell which display set the limits.
    const PixelBox left{0, 0, 1920, 1040}, right{1920, 0, 1280, 984}, small{0, 0, 800, 560};
    struct Case {
        const char* what;
        PixelBox saved;
        std::vector<PixelBox> displays;
        PixelBox expected;
    };
    // A box is pulled in by limiting its corner: on the left display x can be at most 1920 - 540 =
    // 1380 and y at most 1040 - 960 = 80. Centring gives (1920 - 540) / 2 = 690 and (1040 - 960) /
    // 2 = 40. The box at 1500,-700 covers 420 x 260 pixels of the left display but 120 x 260 of
    // the right, so the left one wins. The minimum size is 360 x 640, unless the display itself is
    // smaller.
    const std::vector<Case> cases = {
        {"inside its display: kept", {100, 50, 540, 960}, {left, right}, {100, 50, 540, 960}},
        {"on the second display: kept there", {2000, 10, 540, 960}, {left, right}, {2000, 10, 540, 960}},
        {"half off the right edge: pulled in", {1700, 100, 540, 960}, {left}, {1380, 80, 540, 960}},
        {"its display unplugged: centred on the first", {2000, 10, 540, 960}, {left}, {690, 40, 540, 960}},
        {"far off every display: centred on the first", {-5000, -5000, 540, 960}, {left, right}, {690, 40, 540, 960}},
        {"centre off screen but overlapping: the display it overlaps most", {1500, -700, 540, 960}, {left, right},
         {1380, 0, 540, 960}},
        {"taller than the display: shrunk to it", {1950, 0, 600, 1400}, {left, right}, {1950, 0, 600, 984}},
        {"below the minimum: grown to it", {10, 10, 100, 200}, {left}, {10, 10, 360, 640}},
        {"display smaller than the minimum: the display is the limit", {0, 0, 540, 960}, {small}, {0, 0, 540, 560}},
        {"no display known: only the minimum applies", {-3, 4, 200, 300}, {}, {-3, 4, 360, 640}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (bool full : {false, true}) {
            const WindowPlacement fitted = WindowPlacement::FitToDisplays(WindowPlacement{c.saved, full}, c.displays);
            EXPECT_EQ(fitted.box, c.expected);
            EXPECT_EQ(fitted.fullScreen, full) << "the full-screen state is kept";
        }
    }
}

TEST(WindowPlacementTest, FullScreenLetterboxesThePortraitShape) {
    struct Case {
        int w, h;
        PixelBox expected;
    };
    // The width is nine sixteenths of the height, rounded down: 1080 * 9 / 16 = 607.5 gives 607.
    // The left bar is half of the rest, also rounded down: (1920 - 607) / 2 gives 656. A size of
    // zero gives an empty box.
    const std::vector<Case> cases = {
        {1920, 1080, {656, 0, 607, 1080}},  // a landscape display: bars left and right
        {2560, 1440, {875, 0, 810, 1440}},
        {1080, 1920, {0, 0, 1080, 1920}},   // exactly the shape
        {1080, 2400, {0, 0, 1080, 2400}},   // narrower: the interface already shows its full width
        {0, 0, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        EXPECT_EQ(WindowPlacement::Letterbox(c.w, c.h), c.expected);
    }
}

}  // namespace
