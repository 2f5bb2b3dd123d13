/*
 * Turns pointer, wheel, text and key input into calls on the components of game objects, and
 * reports trigger colliders that start or stop overlapping. The input methods share one State: a
 * press records its object, a move past the threshold makes it a drag, and the release decides
 * between drop and click. RaycastAll supplies the hits in drawing order, and keyboard focus asks
 * the same raycast, so an object that a tap could not reach is no focus stop. Selection and focus
 * are separate: the selected object receives text and keys, while the focused one is moved by Tab
 * and arrows and pressed by Enter or Space. Trigger reports need Install, which hooks
 * UpdateTriggers into the end of the World's frame.
 */
#include "engine/ui/UIEventSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/BoxCollider.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIWidget.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <tuple>

namespace engine {
namespace {

// The object references are weak because handlers may destroy objects between two events. Read
// them again with get() after calling handlers instead of relying on an earlier pointer.
struct State {
    WeakRef<GameObject> pressed;
    WeakRef<GameObject> dragged;
    WeakRef<GameObject> hovered;
    WeakRef<GameObject> selected;
    WeakRef<GameObject> focused;
    // Fixed for the whole press: the drag threshold is measured from here, while lastPosition
    // moves with each event and gives the step since the previous one.
    Vector3 pressPosition;
    Vector3 lastPosition;
    bool dragging = false;
    bool down = false;
    World* installedIn = nullptr;
    std::size_t hookId = 0;
    // Two overlapping colliders, lower address first. The raw pointers serve only as the sort key
    // and stay comparable after a collider is gone; whoever wants the collider itself goes through
    // the weak references.
    struct Pair {
        WeakRef<BoxCollider> a, b;
        const BoxCollider* ka;
        const BoxCollider* kb;
        bool operator<(const Pair& o) const { return std::tie(ka, kb) < std::tie(o.ka, o.kb); }
    };
    struct Entry {
        BoxCollider* collider;
        UIRect rect;
    };
    // Sorted; `touching` and `active` only keep their buffers between frames.
    std::vector<Pair> overlaps;
    std::vector<Pair> touching;
    std::vector<Entry> active;
};

State& S() {
    static State state;
    return state;
}

// Returns the largest depth value found on the object and its active descendants, or INT_MIN
// without a widget. An inactive child hides its whole subtree. An own depth of 3 with children at
// 5 and 2 gives 5.
int DeepestWidgetDepth(const GameObject& object) {
    int best = INT_MIN;
    if (auto* w = object.GetComponent<UIWidget>()) best = w->depth;
    for (const auto& child : object.children()) {
        if (!child->activeSelf()) continue;
        best = std::max(best, DeepestWidgetDepth(*child));
    }
    return best;
}

// Keys compare from left to right, so the panel's sorting order outweighs its depth, and both
// outweigh the widget: {1, 0, 2} lies above {0, 50, 99}. An own widget decides even if a child is
// deeper; the children are searched only for a collider without one.
std::tuple<int, int, int> DrawKey(BoxCollider& c) {
    GameObject& o = c.gameObject();
    UIPanel* panel = UIPanel::Find(o);
    int widgetDepth = INT_MIN;
    if (auto* w = o.GetComponent<UIWidget>()) {
        widgetDepth = w->depth;
    } else {
        widgetDepth = DeepestWidgetDepth(o);
    }
    return {panel ? panel->sortingOrder : 0, panel ? panel->depth : 0, widgetDepth};
}

// Calls `fn` on each component of the target that handles pointer events; a null target is
// accepted, so callers can pass an empty reference straight on.
template <typename Fn>
void Send(GameObject* target, Fn&& fn) {
    if (!target) return;
    // Copy first: a handler may add or remove components.
    std::vector<Component*> components;
    for (const auto& c : target->components()) components.push_back(c.get());
    WeakRef<GameObject> guard(target);
    for (Component* c : components) {
        // The guard comes first: once a handler has destroyed the target, its remaining components
        // must not be touched.
        if (!guard || c->isDestroyed()) continue;
        if (auto* h = dynamic_cast<IPointerHandler*>(c)) fn(*h);
    }
}

// An object counts as inside itself. A null object or a null ancestor gives false.
bool IsInside(const GameObject* object, const GameObject* ancestor) {
    for (const GameObject* o = object; o; o = o->parent()) {
        if (o == ancestor) return true;
    }
    return false;
}

// A collider scrolled out of a clipping panel (a row outside a scroll view) is not drawn and takes no touches.
bool ClippedAway(GameObject& object, const Vector3& ui) {
    // The walk starts at the object's own panel and goes up to the root, so with nested clipping
    // panels the point has to lie within each of them.
    for (GameObject* o = &object; o; o = o->parent()) {
        UIPanel* panel = o->GetComponent<UIPanel>();
        if (panel && panel->clips() && !panel->ClipRect().Contains(ui.x, ui.y)) return true;
    }
    return false;
}

// Leaves out the excluded object with its whole subtree. A dragged object usually sits under the
// pointer and would otherwise hide the place it is dropped on.
GameObject* TopmostExcluding(const Vector3& ui, const GameObject* excluded) {
    for (GameObject* o : UIEventSystem::RaycastAll(ui)) {
        if (!excluded || !IsInside(o, excluded)) return o;
    }
    return nullptr;
}

void UpdateHover(GameObject* now) {
    auto& s = S();
    GameObject* before = s.hovered.get();
    if (before == now) return;
    // Stored before the handlers run, so one that asks for hoveredObject() gets the new object.
    // The old object hears that it lost the pointer before the new one gains it.
    s.hovered = now;
    Send(before, [](IPointerHandler& h) { h.OnHover(false); });
    Send(now, [](IPointerHandler& h) { h.OnHover(true); });
}

}  // namespace

std::vector<GameObject*> UIEventSystem::RaycastAll(const Vector3& ui) {
    std::vector<std::pair<std::tuple<int, int, int, std::size_t>, GameObject*>> hits;
    const auto& all = BoxCollider::All();
    for (std::size_t i = 0; i < all.size(); ++i) {
        BoxCollider* c = all[i];
        // Trigger colliders take part in overlaps only; they neither receive touches nor block
        // what lies behind them.
        if (!c->isActiveAndEnabled() || c->isTrigger) continue;
        if (!c->WorldRect().Contains(ui.x, ui.y)) continue;
        if (ClippedAway(c->gameObject(), ui)) continue;
        // The collider's index breaks ties, so of two equal draw keys the later one in
        // BoxCollider::All() is hit first: {0, 10, 5, 7} comes before {0, 10, 5, 3}.
        auto [order, depth, widget] = DrawKey(*c);
        hits.push_back({{order, depth, widget, i}, &c->gameObject()});
    }
    std::sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<GameObject*> result;
    for (auto& h : hits) result.push_back(h.second);
    return result;
}

GameObject* UIEventSystem::Raycast(const Vector3& ui) {
    auto all = RaycastAll(ui);
    return all.empty() ? nullptr : all.front();
}

void UIEventSystem::PointerDown(const Vector3& ui) {
    auto& s = S();
    s.down = true;
    s.dragging = false;
    s.pressPosition = s.lastPosition = ui;
    // Touching the screen ends keyboard focus, whatever was hit.
    s.focused.reset();
    GameObject* hit = Raycast(ui);
    UpdateHover(hit);
    s.pressed = hit;
    // Pressing elsewhere deselects at once, but a press on the selected object leaves it alone, so
    // a text field is not deselected and selected again. Selecting a new one waits for the release
    // in PointerUp.
    if (s.selected.get() != hit) Select(nullptr);
    Send(hit, [](IPointerHandler& h) { h.OnPress(true); });
}

void UIEventSystem::PointerMove(const Vector3& ui) {
    auto& s = S();
    // Has to be taken before lastPosition is overwritten, or each drag step would be zero.
    const Vector3 delta = ui - s.lastPosition;
    s.lastPosition = ui;
    if (!s.down) {
        UpdateHover(Raycast(ui));
        return;
    }
    GameObject* pressed = s.pressed.get();
    // Until the threshold is exceeded the press can still become a click. If it is first exceeded
    // at x 130 after a press at x 100, the first OnDrag gets 30 even when the previous event was
    // at 120; a move to 135 then gives 5.
    if (!s.dragging && pressed && (ui - s.pressPosition).Magnitude() > kDragThreshold) {
        s.dragging = true;
        s.dragged = pressed;
        Send(pressed, [](IPointerHandler& h) { h.OnDragStart(); });
        // The drag starts where the press was: hand over the whole way moved so far.
        Send(s.dragged.get(), [&](IPointerHandler& h) { h.OnDrag(ui - s.pressPosition); });
    } else if (s.dragging) {
        Send(s.dragged.get(), [&](IPointerHandler& h) { h.OnDrag(delta); });
    }
    // During a drag the hover goes to the object beneath the dragged one, which is the one a
    // release would drop on.
    UpdateHover(TopmostExcluding(ui, s.dragging ? s.dragged.get() : nullptr));
}

void UIEventSystem::PointerUp(const Vector3& ui) {
    auto& s = S();
    // A release without a recorded press is ignored, for instance after Reset cleared the state in
    // between.
    if (!s.down) return;
    s.lastPosition = ui;
    GameObject* pressed = s.pressed.get();
    // A drag ends in the order OnDragEnd, OnDrop on the target, OnPress(false), and never yields a
    // click, even when released over the object where it began.
    if (s.dragging) {
        GameObject* dragged = s.dragged.get();
        GameObject* target = TopmostExcluding(ui, dragged);
        UpdateHover(target);
        Send(dragged, [](IPointerHandler& h) { h.OnDragEnd(); });
        if (dragged && target) Send(target, [&](IPointerHandler& h) { h.OnDrop(*dragged); });
        Send(pressed, [](IPointerHandler& h) { h.OnPress(false); });
    } else {
        GameObject* over = Raycast(ui);
        UpdateHover(over);
        Send(pressed, [](IPointerHandler& h) { h.OnPress(false); });
        // The release must hit the very object that was pressed; a child or parent of it does not
        // count. A text field is selected before OnClick, so its click handler finds it selected
        // already.
        if (pressed && over == pressed) {
            for (const auto& c : pressed->components()) {
                if (dynamic_cast<ITextHandler*>(c.get())) {
                    Select(pressed);
                    break;
                }
            }
            Send(pressed, [](IPointerHandler& h) { h.OnClick(); });
        }
    }
    // Cleared only after the handlers have run, so isDragging(), draggedObject() and
    // pressedObject() still describe the gesture while they are called.
    s.down = false;
    s.dragging = false;
    s.pressed.reset();
    s.dragged.reset();
}

namespace {

// Offers the wheel to `object` and then its parents; true once one takes it.
bool OfferScroll(GameObject* object, const Vector3& notches) {
    for (GameObject* o = object; o; o = o->parent()) {
        // Copied for the same reason as in Send: OnScroll may change the component list that is
        // being walked.
        std::vector<Component*> components;
        for (const auto& c : o->components()) components.push_back(c.get());
        WeakRef<GameObject> guard(o);
        for (Component* c : components) {
            if (!guard) return true;  // a handler destroyed it: the wheel was used
            if (c->isDestroyed()) continue;
            if (auto* h = dynamic_cast<IPointerHandler*>(c); h && h->OnScroll(notches)) return true;
        }
    }
    return false;
}

// Orders panels like DrawKey, with creationIndex as the last resort, so two different panels with
// equal order and depth still have a definite upper one.
std::tuple<int, int, unsigned long long> PanelKey(const UIPanel& panel) {
    return {panel.sortingOrder, panel.depth, panel.creationIndex};
}

}  // namespace

void UIEventSystem::Scroll(const Vector3& ui, const Vector3& notches) {
    auto& s = S();
    // The wheel is ignored while the pointer is held, so it cannot scroll or change the hover in
    // the middle of a press or drag.
    if (s.down || (notches.x == 0 && notches.y == 0)) return;
    s.lastPosition = ui;
    GameObject* hit = Raycast(ui);
    UpdateHover(hit);
    // The innermost taker wins: a row passes the wheel to the list it sits in.
    if (OfferScroll(hit, notches)) return;
    // Between two rows the pointer is over the window's backdrop: the clipped list drawn there
    // still takes the wheel, unless what was hit is drawn above it.
    UIPanel* hitPanel = hit ? UIPanel::Find(*hit) : nullptr;
    UIPanel* best = nullptr;
    for (UIPanel* panel : UIPanel::All()) {
        if (!panel->clips() || !panel->isActiveAndEnabled() || !panel->ClipRect().Contains(ui.x, ui.y)) continue;
        // The comparison also drops the hit panel itself. With {0, 10, 4} hit, a list at {0, 10,
        // 7} stays a candidate and one at {0, 5, 9} does not. If nothing was hit, each clipping
        // panel under the pointer qualifies and the topmost wins.
        if (hitPanel && PanelKey(*panel) <= PanelKey(*hitPanel)) continue;
        if (!best || PanelKey(*panel) > PanelKey(*best)) best = panel;
    }
    if (best) OfferScroll(&best->gameObject(), notches);
}

// Each text handler on the selected object gets the string; without a selection the input is
// dropped.
void UIEventSystem::Text(const std::string& utf8) {
    GameObject* target = S().selected.get();
    if (!target) return;
    for (const auto& c : target->components()) {
        if (auto* h = dynamic_cast<ITextHandler*>(c.get())) h->OnText(utf8);
    }
}

namespace {
std::function<void()>& BackHandler() {
    static std::function<void()> handler;
    return handler;
}

// Returns the slot itself, so setting and calling share it. For an unknown key it is a spare slot
// emptied on each call, which callers see as no handler.
std::function<void()>& ShortcutHandler(int key) {
    static std::function<void()> mute, fullScreen, none;
    if (key == UIEventSystem::KeyMute) return mute;
    if (key == UIEventSystem::KeyFullScreen) return fullScreen;
    none = nullptr;
    return none;
}
}  // namespace

void UIEventSystem::SetBackHandler(std::function<void()> handler) { BackHandler() = std::move(handler); }

void UIEventSystem::SetShortcutHandler(int key, std::function<void()> handler) {
    if (key == KeyMute || key == KeyFullScreen) ShortcutHandler(key) = std::move(handler);
}

// Full screen and Tab are dealt with before the selected object sees the key, so they work while a
// text field is active. Mute, Escape and the focus keys come after it and are left to the field if
// there is one.
void UIEventSystem::Key(int key) {
    if (key == KeyFullScreen) {
        if (auto& handler = ShortcutHandler(key)) handler();
        return;
    }
    if (key == KeyTab || key == KeyBackTab) {
        Select(nullptr);
        FocusNext(key == KeyTab ? 1 : -1);
        return;
    }
    // Means that a text handler was given the key, not that it did anything with it. Typing a
    // letter bound to mute therefore never mutes.
    bool taken = false;
    if (GameObject* target = S().selected.get()) {
        for (const auto& c : target->components()) {
            if (auto* h = dynamic_cast<ITextHandler*>(c.get())) {
                h->OnKey(key);
                taken = true;
            }
        }
    }
    // A text field keeps its Escape (it deselects); otherwise Escape means going back.
    if (!taken && key == KeyEscape && BackHandler()) BackHandler()();
    if (!taken && key == KeyMute) {
        if (auto& handler = ShortcutHandler(key)) handler();
    }
    if (taken) return;
    if (key == KeyEnter || key == KeySpace) PressFocused();
    if (key == KeyLeft) FocusToward(-1, 0);
    if (key == KeyRight) FocusToward(1, 0);
    if (key == KeyUp) FocusToward(0, 1);
    if (key == KeyDown) FocusToward(0, -1);
}

namespace {
// Disabled or destroyed components do not count, so switching off the handler takes the object out
// of keyboard navigation.
bool HandlerTakesFocus(const GameObject& object) {
    for (const auto& c : object.components()) {
        if (c->isDestroyed() || !c->enabled) continue;
        if (auto* h = dynamic_cast<const IPointerHandler*>(c.get()); h && h->TakesFocus()) return true;
        if (dynamic_cast<const ITextHandler*>(c.get())) return true;  // a text field: Enter selects it
    }
    return false;
}

Vector3 FocusCentre(const BoxCollider& collider) {
    const UIRect r = collider.WorldRect();
    return {(r.xMin + r.xMax) / 2, (r.yMin + r.yMax) / 2, 0};
}
}  // namespace

// A hit on a child counts as reaching the object, but a window covering its centre or a clip that
// cuts the centre off rules it out. Each call is a full raycast, and FocusStops makes one per
// eligible collider, so avoid calling it in inner loops.
bool UIEventSystem::CanFocus(const GameObject& object) {
    const BoxCollider* collider = object.GetComponent<BoxCollider>();
    if (!collider || !collider->isActiveAndEnabled() || collider->isTrigger || !HandlerTakesFocus(object)) return false;
    // Reachable: what a tap on its centre would hit is this object (or a part of it).
    GameObject* hit = Raycast(FocusCentre(*collider));
    return hit && IsInside(hit, &object);
}

std::vector<GameObject*> UIEventSystem::FocusStops() {
    std::vector<std::pair<Vector3, GameObject*>> stops;
    for (BoxCollider* c : BoxCollider::All()) {
        GameObject& o = c->gameObject();
        if (CanFocus(o)) stops.push_back({FocusCentre(*c), &o});
    }
    // Reading order: rows from the top (centres within a band count as one row), then left to right.
    constexpr float kRowBand = 30;
    std::stable_sort(stops.begin(), stops.end(), [](const auto& a, const auto& b) { return a.first.y > b.first.y; });
    // The band is measured from the row's first centre, not from neighbour to neighbour, so a
    // gently sloping column cannot merge into one row. Centres at y 500, 480 and 465 give a row of
    // the first two (20 apart) and a new row for the third (35 from the first).
    for (std::size_t row = 0; row < stops.size();) {
        std::size_t end = row + 1;
        while (end < stops.size() && stops[row].first.y - stops[end].first.y <= kRowBand) ++end;
        std::stable_sort(stops.begin() + static_cast<std::ptrdiff_t>(row), stops.begin() + static_cast<std::ptrdiff_t>(end),
                         [](const auto& a, const auto& b) { return a.first.x < b.first.x; });
        row = end;
    }
    std::vector<GameObject*> result;
    for (auto& stop : stops) result.push_back(stop.second);
    return result;
}

// Checked anew on each call. An object that is covered for a while reads as unfocused but stays
// stored, so it has the focus again once it is reachable.
GameObject* UIEventSystem::focusedObject() {
    GameObject* focused = S().focused.get();
    return focused && CanFocus(*focused) ? focused : nullptr;
}

void UIEventSystem::Focus(GameObject* object) { S().focused = object; }

void UIEventSystem::FocusNext(int step) {
    const auto stops = FocusStops();
    if (stops.empty()) {
        Focus(nullptr);
        return;
    }
    // Without a focused object this searches for null, which is never in the list, and so ends in
    // the branch below.
    const auto at = std::find(stops.begin(), stops.end(), focusedObject());
    const auto n = static_cast<std::ptrdiff_t>(stops.size());
    if (at == stops.end()) {
        Focus(step > 0 ? stops.front() : stops.back());
        return;
    }
    // Adding n keeps the remainder from going negative: with 5 stops, a step back from index 0
    // gives (0 - 1 + 5) % 5 = 4, the last one. Only the sign of `step` matters.
    const std::ptrdiff_t i = ((at - stops.begin()) + (step > 0 ? 1 : -1) + n) % n;
    Focus(stops[static_cast<std::size_t>(i)]);
}

void UIEventSystem::FocusToward(int dx, int dy) {
    GameObject* from = focusedObject();
    if (!from) {
        FocusNext(dx + dy < 0 ? -1 : 1);
        return;
    }
    // Kept from before any scrolling, because the search after a scroll looks for the row now
    // nearest to this spot on screen.
    const Vector3 origin = FocusCentre(*from->GetComponent<BoxCollider>());
    GameObject* best = nullptr;
    float bestScore = 0;
    for (GameObject* stop : FocusStops()) {
        if (stop == from) continue;
        const Vector3 d = FocusCentre(*stop->GetComponent<BoxCollider>()) - origin;
        // `along` is the distance in the direction of the key, `across` the offset to the side.
        // Going right, a stop 100 ahead and 40 aside scores 180 and loses to one 150 straight
        // ahead. Stops behind or level with the origin are skipped.
        const float along = d.x * static_cast<float>(dx) + d.y * static_cast<float>(dy);
        const float across = std::abs(d.x * static_cast<float>(dy) - d.y * static_cast<float>(dx));
        if (along <= 1) continue;
        // The nearest straight ahead: a step sideways costs more than one forward.
        const float score = along + 2 * across;
        if (!best || score < bestScore) {
            best = stop;
            bestScore = score;
        }
    }
    // Inside a list, its hidden rows come before anything outside it: the list scrolls a notch
    // as with the wheel, and the focus stays where it was on screen.
    UIPanel* list = nullptr;
    for (GameObject* o = from; o && !list; o = o->parent()) {
        if (UIPanel* panel = o->GetComponent<UIPanel>(); panel && panel->clips()) list = panel;
    }
    if (dy != 0 && list && (!best || !IsInside(best, &list->gameObject()))) {
        // Scrolling may show as a moved panel or as a changed clip offset, so both are compared.
        // If neither changed, as when the list is at its end, the focus moves on to `best` outside
        // the list.
        const Vector3 place = list->transform().localPosition;
        const float offsetX = list->clipOffsetX, offsetY = list->clipOffsetY;
        OfferScroll(from, Vector3{0, static_cast<float>(dy), 0});
        if (list->transform().localPosition != place || list->clipOffsetX != offsetX || list->clipOffsetY != offsetY) {
            GameObject* nearest = nullptr;
            float nearestDistance = 0;
            // The stops are gathered again because scrolling has changed which rows are reachable.
            for (GameObject* stop : FocusStops()) {
                if (!IsInside(stop, &list->gameObject())) continue;
                const float distance = (FocusCentre(*stop->GetComponent<BoxCollider>()) - origin).Magnitude();
                if (!nearest || distance < nearestDistance) {
                    nearest = stop;
                    nearestDistance = distance;
                }
            }
            Focus(nearest ? nearest : from);
            return;
        }
    }
    if (best) Focus(best);
}

bool UIEventSystem::PressFocused() {
    auto& s = S();
    GameObject* focused = focusedObject();
    // While a pointer is held its own press is under way, and a second one from the keyboard would
    // mix with it.
    if (!focused || s.down) return false;
    // The handlers hear what a tap would tell them, in the same order.
    Send(focused, [](IPointerHandler& h) { h.OnPress(true); });
    Send(focused, [](IPointerHandler& h) { h.OnPress(false); });
    WeakRef<GameObject> guard(focused);
    if (!guard) return true;
    for (const auto& c : focused->components()) {
        if (dynamic_cast<ITextHandler*>(c.get())) {
            Select(focused);
            break;
        }
    }
    Send(focused, [](IPointerHandler& h) { h.OnClick(); });
    return true;
}

// Passing nullptr deselects. Selecting the current object again notifies nobody, and the new
// selection is stored before the old object is told, so its handler already reads the new state.
void UIEventSystem::Select(GameObject* object) {
    auto& s = S();
    GameObject* before = s.selected.get();
    if (before == object) return;
    s.selected = object;
    auto notify = [](GameObject* o, bool selected) {
        if (!o) return;
        for (const auto& c : o->components()) {
            if (auto* h = dynamic_cast<ITextHandler*>(c.get())) h->OnSelect(selected);
        }
    };
    notify(before, false);
    notify(object, true);
}

GameObject* UIEventSystem::hoveredObject() { return S().hovered.get(); }
GameObject* UIEventSystem::pressedObject() { return S().pressed.get(); }
GameObject* UIEventSystem::draggedObject() { return S().dragged.get(); }
GameObject* UIEventSystem::selectedObject() { return S().selected.get(); }
bool UIEventSystem::isDragging() { return S().dragging; }
Vector3 UIEventSystem::pointerPosition() { return S().lastPosition; }

// Compares this frame's overlapping pairs with those of the last frame: pairs that vanished get
// OnTriggerExit, new ones OnTriggerEnter, and pairs in both lists nothing. Both objects of a pair
// are told.
void UIEventSystem::UpdateTriggers() {
    auto& s = S();
    // Rectangles once per frame, then only pairs with a trigger in them; no allocation once the
    // buffers have grown.
    s.active.clear();
    bool anyTrigger = false;
    for (BoxCollider* c : BoxCollider::All()) {
        if (!c->isActiveAndEnabled()) continue;
        s.active.push_back({c, UIRect{}});
        anyTrigger = anyTrigger || c->isTrigger;
    }
    // Without a trigger nothing overlaps that counts: the rectangles are not needed.
    if (anyTrigger) {
        const Transform::Freeze frozen;  // colliders under one parent climb its chain once
        for (auto& e : s.active) e.rect = e.collider->WorldRect();
    }
    auto& now = s.touching;
    now.clear();
    for (std::size_t i = 0; i < s.active.size(); ++i) {
        BoxCollider* a = s.active[i].collider;
        if (!a->isTrigger) continue;
        const UIRect& ra = s.active[i].rect;
        for (std::size_t j = 0; j < s.active.size(); ++j) {
            BoxCollider* b = s.active[j].collider;
            // With triggers at 2 and 5 the pair is taken at i = 2 and skipped at i = 5. A plain
            // collider is never the outer one, so it is paired from the trigger's side whatever
            // its index.
            if (j == i || (b->isTrigger && j < i)) continue;  // two triggers: counted once
            if (&a->gameObject() == &b->gameObject()) continue;
            const UIRect& rb = s.active[j].rect;
            // The comparisons are strict, so rectangles that merely share an edge overlap: an xMax
            // of 10 touches an xMin of 10.
            if (ra.xMax < rb.xMin || rb.xMax < ra.xMin || ra.yMax < rb.yMin || rb.yMax < ra.yMin) continue;
            // A fixed order by address gives the pair the same key each frame, even if the
            // colliders change places in the list. Otherwise it would look like one pair leaving
            // and another entering.
            BoxCollider* ka = std::min(a, b);
            BoxCollider* kb = std::max(a, b);
            now.push_back(State::Pair{WeakRef<BoxCollider>(ka), WeakRef<BoxCollider>(kb), ka, kb});
        }
    }
    // The binary searches below need this order, and the list needs it again next frame as
    // `overlaps`.
    std::sort(now.begin(), now.end());
    auto notify = [](BoxCollider* self, BoxCollider* other, bool enter) {
        std::vector<Component*> components;
        for (const auto& c : self->gameObject().components()) components.push_back(c.get());
        for (Component* c : components) {
            if (c->isDestroyed()) continue;
            if (enter) c->OnTriggerEnter(*other);
            else c->OnTriggerExit(*other);
        }
    };
    auto contains = [](const std::vector<State::Pair>& list, const State::Pair& p) {
        return std::binary_search(list.begin(), list.end(), p);
    };
    // Exits are reported before enters. If either collider of a pair has been destroyed, no exit
    // is sent to the surviving one.
    for (const auto& p : s.overlaps) {
        if (contains(now, p)) continue;
        BoxCollider* a = p.a.get();
        BoxCollider* b = p.b.get();
        if (a && b) {
            notify(a, b, false);
            notify(b, a, false);
        }
    }
    for (const auto& p : now) {
        if (contains(s.overlaps, p)) continue;
        BoxCollider* a = p.a.get();
        BoxCollider* b = p.b.get();
        if (a && b) {
            notify(a, b, true);
            notify(b, a, true);
        }
    }
    // `now` is `touching` itself, so the swap makes this frame's pairs the reference for the next
    // one and hands the old buffer back for reuse without copying.
    s.overlaps.swap(now);
}

void UIEventSystem::Install() {
    auto& s = S();
    World* world = &World::Current();
    // Repeated calls for the same World stop here; otherwise each would add another hook and
    // UpdateTriggers would run several times a frame.
    if (s.installedIn == world) return;
    s.installedIn = world;
    s.hookId = world->AddEndOfFrameHook([] { UIEventSystem::UpdateTriggers(); });
    ResetRegistry::Add([] { UIEventSystem::Reset(); });
}

// Forgets the gesture, selection, focus and overlaps without telling any handler: no OnDragEnd,
// OnSelect(false) or OnTriggerExit is sent. The back and shortcut handlers live outside State and
// stay set.
void UIEventSystem::Reset() { S() = State{}; }

}  // namespace engine
