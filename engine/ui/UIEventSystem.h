#pragma once
// Pointer input for the interface. A press goes to the topmost collider under the pointer (the
// one drawn last: panel sorting order, panel depth, widget depth). Moving more than the drag
// threshold while pressed turns the press into a drag of the pressed object; releasing without
// a drag over the same object is a tap (click). Handlers are components implementing
// IPointerHandler on the hit object.
//
// Each frame the system also reports overlaps between colliders (either one a trigger) through
// Component::OnTriggerEnter / OnTriggerExit.
#include "engine/core/Lifetime.h"
#include "engine/core/Vector3.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class BoxCollider;

class IPointerHandler {
public:
    virtual ~IPointerHandler() = default;
    virtual void OnPress(bool /*pressed*/) {}
    virtual void OnClick() {}
    virtual void OnDragStart() {}
    // `delta` in UI units since the last drag event.
    virtual void OnDrag(const Vector3& /*delta*/) {}
    virtual void OnDragEnd() {}
    // Another object's drag ended over this object.
    virtual void OnDrop(GameObject& /*dragged*/) {}
    virtual void OnHover(bool /*over*/) {}
    // The mouse wheel turned over this object or one inside it, in notches: y > 0 away from the
    // player, x > 0 to the right. True when taken; otherwise the object's parents are asked.
    virtual bool OnScroll(const Vector3& /*notches*/) { return false; }
    // Whether the keyboard's focus stops here: something a tap on it would do.
    virtual bool TakesFocus() const { return false; }
};

// Keyboard text for the focused object (text inputs).
class ITextHandler {
public:
    virtual ~ITextHandler() = default;
    virtual void OnText(const std::string& utf8) = 0;
    virtual void OnKey(int key) = 0;  // see UIEventSystem::Key*
    virtual void OnSelect(bool selected) = 0;
};

class UIEventSystem {
public:
    static constexpr float kDragThreshold = 12;  // UI units
    static constexpr int KeyBackspace = 8, KeyEnter = 13, KeyEscape = 27;
    // The desktop's shortcut keys: M mutes, F11 or Alt+Enter switches full screen.
    static constexpr int KeyMute = 0x1001, KeyFullScreen = 0x1002;
    // Keyboard play: Tab / Shift+Tab and the arrows move the focus, Enter or Space presses it.
    static constexpr int KeyTab = 9, KeySpace = 32, KeyBackTab = 0x1003;
    static constexpr int KeyLeft = 0x1010, KeyRight = 0x1011, KeyUp = 0x1012, KeyDown = 0x1013;

    // Pointer events in UI units (see UIRoot::ScreenToUI for pixels).
    static void PointerDown(const Vector3& ui);
    static void PointerMove(const Vector3& ui);
    static void PointerUp(const Vector3& ui);
    // The wheel turned with the pointer at `ui` (see IPointerHandler::OnScroll). Ignored while a
    // press is held: the drag owns the list.
    static void Scroll(const Vector3& ui, const Vector3& notches);
    static void Text(const std::string& utf8);
    // A key for the selected text field; Escape that no text field takes is the back key. The
    // mute key is a letter, so a selected text field keeps it; full screen works everywhere.
    // Tab always moves the focus (leaving the text field); the arrows, Enter and Space do when
    // no text field takes them.
    static void Key(int key);
    // What the back key does (the app closes its top window). Wiring, not state: Reset keeps it.
    static void SetBackHandler(std::function<void()> handler);
    // What a shortcut key (KeyMute, KeyFullScreen) does. Wiring, not state: Reset keeps it.
    static void SetShortcutHandler(int key, std::function<void()> handler);

    // The topmost collider object under `ui`, or none.
    static GameObject* Raycast(const Vector3& ui);
    // All objects under `ui`, topmost first.
    static std::vector<GameObject*> RaycastAll(const Vector3& ui);

    // The object under the pointer at the last pointer event; while dragging, the topmost object
    // under the pointer other than the dragged one.
    static GameObject* hoveredObject();
    static GameObject* pressedObject();
    static GameObject* draggedObject();
    static bool isDragging();
    static Vector3 pointerPosition();
    static GameObject* selectedObject();
    static void Select(GameObject* object);

    // The keyboard's focus: only objects a tap would reach (shown, topmost at their centre, with
    // a handler that takes focus), so whatever covers the screen (a window's backdrop) keeps
    // the focus on its own buttons. Stops run in reading order, top row first. Pointer input
    // clears the focus: the ring is for keyboard play only.
    static GameObject* focusedObject();  // none while the focused object cannot be reached
    static bool CanFocus(const GameObject& object);
    static std::vector<GameObject*> FocusStops();
    static void Focus(GameObject* object);
    // Moves the focus to the next (+1) or previous (-1) stop, wrapping; from no focus, the first
    // or last.
    static void FocusNext(int step);
    // Moves the focus to the nearest stop in a direction (x, y of -1, 0 or 1; y > 0 is up); with
    // none that way, up or down scrolls the list the focus is in by a notch.
    static void FocusToward(int dx, int dy);
    // A tap on the focused object, its handlers called as a click would call them.
    static bool PressFocused();

    // Runs the overlap checks; the World calls it once per frame after the routines.
    static void UpdateTriggers();
    // Installs the per-frame hook into the current World (idempotent per world).
    static void Install();
    static void Reset();
};

}  // namespace engine
