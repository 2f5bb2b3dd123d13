#include "engine/render/RenderSystem.h"

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/TtfTextMeasurer.h"
#include "engine/render/WindowPlacement.h"
#include "engine/render/WindowRenderer.h"
#include "engine/ui/DrawList.h"
#include "engine/sdl/SdlApi.h"


#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace engine {
namespace {

struct State {
    std::unique_ptr<Renderer> renderer;
    WindowRenderer* window = nullptr;
    bool videoInit = false;
    bool ttfInit = false;
    DrawList list;
    TtfTextMeasurer measurer;
    std::int64_t frames = 0;
    std::int64_t framesKept = 0;
    // The picture on screen: the list it was drawn from, or none when it must be drawn again.
    std::uint64_t shownSignature = 0;
    bool shown = false;
    // The shown picture's items: their fingerprints and the pixels each may touch.
    std::vector<std::uint64_t> shownItems, items;
    std::vector<SDL_Rect> shownBounds, bounds;
    std::vector<const void*> shownWidgets, widgets;
    // Scratch for matching the two lists' items by widget.
    std::unordered_map<const void*, std::size_t> shownIndex;
    std::vector<std::size_t> match;
    std::vector<bool> matched;
    // The screen the shown picture was drawn on (its items' bounds are in its pixels).
    int shownWidth = 0, shownHeight = 0;
    std::vector<SDL_Rect> regions;
    std::vector<PixelRect> pixelRegions;
    std::string placementFile;
};

constexpr std::size_t kNoMatch = static_cast<std::size_t>(-1);

// Pairs each new item with the shown item of the same widget (match[i], or kNoMatch), marking
// the shown ones taken (matched[j]).
void MatchItems(State& s) {
    // Most frames list the same widgets in the same order: item i is shown item i.
    if (s.widgets == s.shownWidgets) {
        s.match.resize(s.widgets.size());
        for (std::size_t i = 0; i < s.match.size(); ++i) s.match[i] = i;
        s.matched.assign(s.shownWidgets.size(), true);
        return;
    }
    s.match.assign(s.widgets.size(), kNoMatch);
    s.matched.assign(s.shownWidgets.size(), false);
    s.shownIndex.clear();
    for (std::size_t j = 0; j < s.shownWidgets.size(); ++j) s.shownIndex.emplace(s.shownWidgets[j], j);
    for (std::size_t i = 0; i < s.widgets.size(); ++i) {
        const auto found = s.shownIndex.find(s.widgets[i]);
        if (found == s.shownIndex.end() || s.matched[found->second]) continue;
        s.match[i] = found->second;
        s.matched[found->second] = true;
    }
}

// The pixels that differ between the shown list and the new one, as a few rectangles: the places
// of new, gone and changed items (matched by widget, so a payout number that appears or goes
// away redraws only its own place). False when the whole frame must be drawn: the kept items'
// order changed, or the change covers most of the screen.
bool ChangedRegions(const State& s, std::vector<SDL_Rect>& regions) {
    regions.clear();
    const SDL_Rect screen{0, 0, Screen::width, Screen::height};
    auto add = [&](SDL_Rect r) {
        if (!Sdl().SDL_IntersectRect(&r, &screen, &r)) return;
        // Overlapping changes are drawn as one rectangle, so nothing is drawn twice.
        for (bool merged = true; merged;) {
            merged = false;
            for (std::size_t k = 0; k < regions.size(); ++k) {
                if (!Sdl().SDL_HasIntersection(&r, &regions[k])) continue;
                Sdl().SDL_UnionRect(&r, &regions[k], &r);
                regions.erase(regions.begin() + static_cast<std::ptrdiff_t>(k));
                merged = true;
                break;
            }
        }
        regions.push_back(r);
    };
    std::size_t last = 0;
    bool any = false;
    for (std::size_t i = 0; i < s.items.size(); ++i) {
        const std::size_t j = s.match[i];
        if (j == kNoMatch) {
            add(s.bounds[i]);
            continue;
        }
        if (any && j < last) return false;  // kept items drawn in another order
        any = true;
        last = j;
        if (s.items[i] == s.shownItems[j]) continue;
        add(s.bounds[i]);
        add(s.shownBounds[j]);
        if (regions.size() > 24) return false;
    }
    for (std::size_t j = 0; j < s.shownWidgets.size(); ++j) {
        if (!s.matched[j]) add(s.shownBounds[j]);
    }
    if (regions.empty() || regions.size() > 24) return false;
    long long area = 0;
    for (const SDL_Rect& r : regions) area += static_cast<long long>(r.w) * r.h;
    // A change over most of the screen is drawn whole.
    return area * 2 < static_cast<long long>(screen.w) * screen.h;
}

State& S() {
    static State state;
    return state;
}

bool InitFonts() {
    State& s = S();
    if (!s.ttfInit) {
        if (Ttf().TTF_Init() != 0) {
            Log::Error(std::string("font system cannot start: ") + Sdl().SDL_GetError());
            return false;
        }
        s.ttfInit = true;
    }
    Img().IMG_Init(IMG_INIT_PNG);
    TextMeasurer::Set(&s.measurer);
    return true;
}

}  // namespace

bool RenderSystem::LoadLibraries(std::string& error) {
    return LoadSdl(SdlLibrary::Core, &error) && LoadSdl(SdlLibrary::Ttf, &error) && LoadSdl(SdlLibrary::Image, &error);
}

bool RenderSystem::CreateWindowed(const std::string& title, int width, int height) {
    Shutdown();
    State& s = S();
    std::string missing;
    if (!LoadLibraries(missing)) {
        Log::Error("no window: " + missing);
        return false;
    }
    Sdl().SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches arrive once, as fingers
    Sdl().SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    if (Sdl().SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("no display for the window: ") + Sdl().SDL_GetError());
        return false;
    }
    s.videoInit = true;
    if (!InitFonts()) {
        Shutdown();
        return false;
    }
    std::optional<WindowPlacement> placement;
    if (!s.placementFile.empty()) {
        std::string error;
        placement = WindowPlacement::Load(s.placementFile, error);
        if (placement) {
            std::vector<PixelBox> displays;
            for (int i = 0, n = Sdl().SDL_GetNumVideoDisplays(); i < n; ++i) {
                SDL_Rect r;
                if (Sdl().SDL_GetDisplayUsableBounds(i, &r) == 0 && r.w > 0 && r.h > 0) displays.push_back(PixelBox{r.x, r.y, r.w, r.h});
            }
            placement = WindowPlacement::FitToDisplays(*placement, displays);
        } else {
            Log::Info("window placement " + s.placementFile + " not used (" + error + "): the window opens centred");
        }
    }
    auto window = std::make_unique<WindowRenderer>(title, width, height, placement ? &*placement : nullptr);
    if (!window->ok()) {
        Shutdown();
        return false;
    }
    Log::Info("window " + std::to_string(window->pixelWidth()) + "x" + std::to_string(window->pixelHeight()) +
              " pixels, renderer " + window->rendererName() + ": " + window->rendererReason());
    s.window = window.get();
    s.renderer = std::move(window);
    return true;
}

bool RenderSystem::CreateOffscreen(int width, int height) {
    Shutdown();
    State& s = S();
    std::string missing;
    if (!LoadLibraries(missing)) {
        Log::Error("no offscreen frame: " + missing);
        return false;
    }
    if (Sdl().SDL_Init(0) != 0 || !InitFonts()) {
        Shutdown();
        return false;
    }
    auto offscreen = std::make_unique<OffscreenRenderer>(width, height);
    if (!offscreen->ok()) {
        Shutdown();
        return false;
    }
    Screen::width = width;
    Screen::height = height;
    s.renderer = std::move(offscreen);
    return true;
}

bool RenderSystem::active() { return S().renderer != nullptr; }

bool RenderSystem::OpenUrl(const std::string& url, std::string& error) {
    if (!S().window) {
        error = "no window";
        return false;
    }
    if (Sdl().SDL_OpenURL(url.c_str()) != 0) {
        error = Sdl().SDL_GetError();
        return false;
    }
    return true;
}
bool RenderSystem::windowed() { return S().window != nullptr; }
Renderer* RenderSystem::current() { return S().renderer.get(); }
std::int64_t RenderSystem::framesDrawn() { return S().frames; }
bool RenderSystem::isBackgrounded() { return S().window && S().window->input().backgrounded(); }

const SdlDrawer::Stats& RenderSystem::lastFrameStats() {
    static const SdlDrawer::Stats none;
    const Renderer* r = S().renderer.get();
    if (!r || !r->drawer()) return none;
    return r->drawer()->stats();
}

std::int64_t RenderSystem::framesKept() { return S().framesKept; }
void RenderSystem::Invalidate() { S().shown = false; }

void RenderSystem::PumpEvents() {
    State& s = S();
    if (!s.window) return;
    SDL_Event event;
    // Out of sight the loop waits for the window system; with the game clock stopped there is
    // nothing to run until an event comes, and the network is looked at now and then.
    const int waitMs = s.window->hidden() ? kHiddenWaitMs : s.window->input().backgrounded() ? 1000 / kBackgroundFps : 0;
    if (waitMs > 0 && Sdl().SDL_WaitEventTimeout(&event, waitMs)) s.window->Handle(event);
    while (s.window && Sdl().SDL_PollEvent(&event)) s.window->Handle(event);
    if (s.window && s.window->TakeExposed()) s.shown = false;
}

void RenderSystem::DrawFrame() {
    State& s = S();
    if (!s.renderer) return;
    if (s.window && s.window->hidden()) return;
    s.list.Build();
    // The same list on the same screen is the same picture: nothing is drawn or presented.
    s.items.clear();
    s.widgets.clear();
    std::uint64_t signature = (static_cast<std::uint64_t>(Screen::width) << 32 | static_cast<std::uint32_t>(Screen::height)) *
                              0x9E3779B97F4A7C15ull;
    for (const DrawItem& item : s.list.items()) {
        const std::uint64_t one = DrawList::ItemSignature(item);
        s.items.push_back(one);
        s.widgets.push_back(item.widget);
        signature = (signature ^ one) * 0x100000001B3ull + (signature >> 29);
    }
    signature ^= s.items.size();
    if (s.shown && signature == s.shownSignature) {
        ++s.framesKept;
        return;
    }
    // Where each item lies: an item unchanged since the shown picture, on the same screen, lies
    // where it lay, so only new and changed items are measured.
    const bool sameScreen = s.shown && s.shownWidth == Screen::width && s.shownHeight == Screen::height;
    if (sameScreen) {
        MatchItems(s);
    } else {
        s.match.assign(s.items.size(), kNoMatch);
        s.matched.assign(s.shownWidgets.size(), false);
    }
    SdlDrawer* drawer = s.renderer->drawer();
    s.bounds.resize(s.items.size());
    for (std::size_t i = 0; i < s.items.size(); ++i) {
        const std::size_t j = s.match[i];
        if (j != kNoMatch && s.items[i] == s.shownItems[j]) s.bounds[i] = s.shownBounds[j];
        else s.bounds[i] = drawer ? drawer->Bounds(s.list.items()[i]) : SDL_Rect{0, 0, Screen::width, Screen::height};
    }
    // Where the picture stays on the surface, only what changed is drawn again.
    if (sameScreen && s.renderer->keepsPicture() && ChangedRegions(s, s.regions)) {
        s.pixelRegions.clear();
        for (const SDL_Rect& r : s.regions) s.pixelRegions.push_back(PixelRect{r.x, r.y, r.w, r.h});
        if (drawer) drawer->UseItemBounds(&s.bounds);
        s.renderer->DrawRegions(s.list, s.pixelRegions);
        if (drawer) drawer->UseItemBounds(nullptr);
    } else {
        s.renderer->DrawFrame(s.list);
    }
    s.shownSignature = signature;
    s.shown = true;
    s.shownWidth = Screen::width;
    s.shownHeight = Screen::height;
    s.shownItems.swap(s.items);
    s.shownBounds.swap(s.bounds);
    s.shownWidgets.swap(s.widgets);
    ++s.frames;
}

bool RenderSystem::SaveScreenshot(const std::string& path) {
    State& s = S();
    if (!s.renderer) {
        Log::Error("screenshot '" + path + "': no renderer is active");
        return false;
    }
    s.list.Build();
    if (s.window) s.window->DrawAndCapture(s.list);
    else s.renderer->DrawFrame(s.list);
    ++s.frames;
    s.shown = false;  // the capture drew outside the usual path; draw the next frame anew
    return s.renderer->SavePNG(path);
}

void RenderSystem::SetPlacementFile(std::string path) { S().placementFile = std::move(path); }

bool RenderSystem::ToggleFullScreen() {
    State& s = S();
    if (!s.window) return false;
    const bool ok = s.window->SetFullScreen(!s.window->fullScreen());
    s.shown = false;
    return ok;
}

bool RenderSystem::fullScreen() { return S().window && S().window->fullScreen(); }

void RenderSystem::SavePlacement() {
    State& s = S();
    if (!s.window || s.placementFile.empty()) return;
    std::string error;
    if (!WindowPlacement::Save(s.placementFile, s.window->placement(), error)) Log::Warning("window placement not saved: " + error);
}

void RenderSystem::Shutdown() {
    State& s = S();
    SavePlacement();
    s.list.Clear();
    s.window = nullptr;
    s.renderer.reset();
    FontLibrary::CloseAll();
    TextMeasurer::Set(nullptr);
    if (s.ttfInit) {
        Ttf().TTF_Quit();
        s.ttfInit = false;
    }
    if (s.videoInit) {
        Sdl().SDL_QuitSubSystem(SDL_INIT_VIDEO);
        s.videoInit = false;
    }
    s.frames = 0;
    s.framesKept = 0;
    s.shown = false;
}

}  // namespace engine
