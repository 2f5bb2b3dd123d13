#pragma once
// Turns SDL events into the engine's input: mouse and the first finger of a touch screen become
// pointer presses, moves and releases in UI units; the mouse wheel scrolls what is under the
// pointer; typed text and the editing keys go to the focused text input; M, F11 and Alt+Enter
// become the shortcut keys; window focus pauses and resumes the game as a phone does with a
// backgrounded app; closing the window asks the game to quit.
#include "engine/core/Vector3.h"

#include <SDL2/SDL.h>

namespace engine {

class SdlInput {
public:
    // Window points to drawable pixels (1 unless the screen is high-density).
    void SetPointScale(float x, float y) {
        pointScaleX_ = x;
        pointScaleY_ = y;
    }
    // Where the interface sits in the window's pixels: letterboxed in full screen, the whole
    // output otherwise. Pointer positions are taken relative to it.
    void SetViewport(float offsetX, float offsetY, float outputWidth, float outputHeight) {
        offsetX_ = offsetX;
        offsetY_ = offsetY;
        outputWidth_ = outputWidth;
        outputHeight_ = outputHeight;
    }
    // Handles one event; false when it is not an input event this class knows.
    bool Handle(const SDL_Event& event);

    // The window is in the background: the game clock is stopped and frames are throttled.
    bool backgrounded() const { return backgrounded_; }
    bool pointerDown() const { return pointerDown_; }

    // Focus change as the window reports it (also callable directly).
    void SetFocused(bool focused);

private:
    Vector3 FromWindow(float x, float y) const;
    Vector3 FromTouch(float nx, float ny) const;

    float pointScaleX_ = 1, pointScaleY_ = 1;
    float offsetX_ = 0, offsetY_ = 0, outputWidth_ = 0, outputHeight_ = 0;
    bool pointerDown_ = false;
    bool touchActive_ = false;
    SDL_FingerID finger_ = 0;
    Vector3 last_{};
    bool backgrounded_ = false;
    double savedTimeScale_ = 1;
};

}  // namespace engine
