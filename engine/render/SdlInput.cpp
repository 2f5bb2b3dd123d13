/*
 * Routes each SDL event through one switch and passes the result on to the UI event system or the
 * current world. Mouse and touch share a single pointer: pointerDown_ says it is held,
 * touchActive_ that a finger holds it, and finger_ which one. Positions are converted to UI units
 * before being forwarded, so the point scale and viewport must be set before events arrive. Losing
 * focus ends a held press and stops the clock, and regaining it undoes the stop.
 */
#include "engine/render/SdlInput.h"

#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIRoot.h"

namespace engine {

Vector3 SdlInput::FromWindow(float x, float y) const {
    // Scaling comes first because the offset is in pixels: with a scale of 2 and an offset of 100,
    // window x 300 becomes 600 - 100 = 500.
    return UIRoot::ScreenToUI(x * pointScaleX_ - offsetX_, y * pointScaleY_ - offsetY_);
}

Vector3 SdlInput::FromTouch(float nx, float ny) const {
    // Touch positions arrive as fractions of the window, so they need a size in pixels and no
    // point scale. Until a positive output size is set, the Screen size stands in.
    const float w = outputWidth_ > 0 ? outputWidth_ : static_cast<float>(Screen::width);
    const float h = outputHeight_ > 0 ? outputHeight_ : static_cast<float>(Screen::height);
    return UIRoot::ScreenToUI(nx * w - offsetX_, ny * h - offsetY_);
}

void SdlInput::SetFocused(bool focused) {
    // Repeated reports of the same state stop here. A second loss would otherwise save the zero
    // scale set by the first, and the clock would stay stopped.
    if (focused == !backgrounded_) return;
    if (!focused) {
        // A press cannot survive the app going away. It is released far off screen, so it ends
        // as a cancel: no tap, and a dragged piece finds nothing to drop on.
        if (pointerDown_) {
            UIEventSystem::PointerUp(Vector3{1e6f, 1e6f, 0});
            pointerDown_ = false;
            touchActive_ = false;
        }
        savedTimeScale_ = Time::timeScale();
        Time::SetTimeScale(0);
        backgrounded_ = true;
        World::Current().SetFocus(false);
    } else {
        backgrounded_ = false;
        // A scale changed in the background is kept. If the game was already at 0 when focus went,
        // 0 was saved and it stays paused.
        if (Time::timeScale() == 0) Time::SetTimeScale(savedTimeScale_);
        World::Current().SetFocus(true);
    }
}

bool SdlInput::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            World::Current().RequestQuit();
            return true;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) SetFocused(false);
            else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) SetFocused(true);
            else return false;
            return true;
        case SDL_MOUSEBUTTONDOWN:
            // SDL can also report touches as mouse events under this id; dropping them keeps one
            // tap from pressing twice. Ignored events still return true, as they are recognised.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || pointerDown_) return true;
            last_ = FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            pointerDown_ = true;
            UIEventSystem::PointerDown(last_);
            return true;
        case SDL_MOUSEMOTION:
            // Moves are sent with no button held too, but not while a finger owns the pointer.
            if (e.motion.which == SDL_TOUCH_MOUSEID || touchActive_) return true;
            last_ = FromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            UIEventSystem::PointerMove(last_);
            return true;
        case SDL_MOUSEBUTTONUP:
            // pointerDown_ is also set by a finger, so touchActive_ is needed to keep a mouse
            // release from ending the finger's press.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !pointerDown_ || touchActive_) {
                return true;
            }
            last_ = FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            pointerDown_ = false;
            UIEventSystem::PointerUp(last_);
            return true;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return true;
            // Fractions come from touchpads; a flipped wheel reports the other way round.
            const float sign = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            const Vector3 notches{e.wheel.preciseX * sign, e.wheel.preciseY * sign, 0};
            last_ = FromWindow(static_cast<float>(e.wheel.mouseX), static_cast<float>(e.wheel.mouseY));
            UIEventSystem::Scroll(last_, notches);
            return true;
        }
        case SDL_FINGERDOWN:
            // One pointer at a time: later fingers are ignored until the first one lifts.
            if (pointerDown_) return true;
            touchActive_ = true;
            finger_ = e.tfinger.fingerId;
            pointerDown_ = true;
            last_ = FromTouch(e.tfinger.x, e.tfinger.y);
            UIEventSystem::PointerDown(last_);
            return true;
        case SDL_FINGERMOTION:
            // finger_ keeps its old id after the lift, so the id alone would not prove that a
            // touch is in progress.
            if (!touchActive_ || e.tfinger.fingerId != finger_) return true;
            last_ = FromTouch(e.tfinger.x, e.tfinger.y);
            UIEventSystem::PointerMove(last_);
            return true;
        case SDL_FINGERUP:
            if (!touchActive_ || e.tfinger.fingerId != finger_) return true;
            last_ = FromTouch(e.tfinger.x, e.tfinger.y);
            // Both flags are cleared first, so pointerDown() is already false while the release is
            // delivered.
            touchActive_ = false;
            pointerDown_ = false;
            UIEventSystem::PointerUp(last_);
            return true;
        case SDL_TEXTINPUT:
            UIEventSystem::Text(e.text.text);
            return true;
        case SDL_KEYDOWN:
            switch (e.key.keysym.sym) {
                // Key repeats pass through here, so holding Backspace sends it again and again.
                case SDLK_BACKSPACE: UIEventSystem::Key(UIEventSystem::KeyBackspace); break;
                case SDLK_RETURN:
                case SDLK_KP_ENTER:
                    if ((e.key.keysym.mod & KMOD_ALT) == 0) UIEventSystem::Key(UIEventSystem::KeyEnter);
                    else if (!e.key.repeat) UIEventSystem::Key(UIEventSystem::KeyFullScreen);
                    break;
                // A held key switches once; M with Ctrl, Alt or the system key is someone else's.
                case SDLK_F11:
                    if (!e.key.repeat) UIEventSystem::Key(UIEventSystem::KeyFullScreen);
                    break;
                case SDLK_m:
                    if (!e.key.repeat && (e.key.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) == 0) {
                        UIEventSystem::Key(UIEventSystem::KeyMute);
                    }
                    break;
                case SDLK_ESCAPE: UIEventSystem::Key(UIEventSystem::KeyEscape); break;
                // Keyboard play: the focus moves with Tab and the arrows, Space presses it.
                case SDLK_TAB:
                    UIEventSystem::Key((e.key.keysym.mod & KMOD_SHIFT) ? UIEventSystem::KeyBackTab : UIEventSystem::KeyTab);
                    break;
                case SDLK_SPACE:
                    if (!e.key.repeat) UIEventSystem::Key(UIEventSystem::KeySpace);
                    break;
                case SDLK_LEFT: UIEventSystem::Key(UIEventSystem::KeyLeft); break;
                case SDLK_RIGHT: UIEventSystem::Key(UIEventSystem::KeyRight); break;
                case SDLK_UP: UIEventSystem::Key(UIEventSystem::KeyUp); break;
                case SDLK_DOWN: UIEventSystem::Key(UIEventSystem::KeyDown); break;
                default: return false;
            }
            return true;
        default:
            return false;
    }
}

}  // namespace engine
