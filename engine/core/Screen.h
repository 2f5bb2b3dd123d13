#pragma once
// Screen settings the game asks for. The desktop window honours the frame rate and keeps a
// portrait shape; sleep has no meaning here but is kept so the game's request is visible.
namespace engine {

enum class ScreenOrientation { Portrait, LandscapeLeft, LandscapeRight, PortraitUpsideDown, AutoRotation };

class Screen {
public:
    static constexpr int kNeverSleep = -1;
    static inline int sleepTimeout = 0;
    static inline int targetFrameRate = 60;
    static inline ScreenOrientation orientation = ScreenOrientation::Portrait;
    // Size of the drawing surface in pixels (the window, or the offscreen frame).
    static inline int width = 540;
    static inline int height = 960;
    static void Reset() {
        sleepTimeout = 0;
        targetFrameRate = 60;
        orientation = ScreenOrientation::Portrait;
    }
};

}  // namespace engine
