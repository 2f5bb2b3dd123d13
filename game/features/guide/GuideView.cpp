/*
 * Runs one guide step from show to close. Showing the window picks the art for the step, measures
 * the target and stores a hole in _ClipRange0; the panes and the frame are then laid out from that
 * array alone. The hole lives in the mask's space and the hand in the window's, so a world
 * position is converted separately for each. Board messages later record the step, close the
 * window and, after a quick-buy step, lead on to the next one.
 */
#include "game/features/guide/GuideView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/ui/BoxCollider.h"
#include "engine/ui/UIWidget.h"
#include "engine/ui/tween/TweenPosition.h"
#include "engine/ui/widgets/WidgetBounds.h"
#include "game/progress/GuideManager.h"
#include "game/ui/facade/GameUIUtils.h"

#include <algorithm>

using engine::GameObject;
using engine::Vector3;

namespace {

// Places a pane over the local rectangle [x0, x1] x [y0, y1]; its collider covers the same area.
void PlacePane(GameObject* pane, float x0, float y0, float x1, float y1) {
    if (!pane) return;
    // A hole reaching past the mask's edge would give a negative size. With a half width of 1200
    // and a hole starting at x = -1250, the left pane comes to -50, is clamped to 0 and is
    // switched off at the end.
    const float w = std::max(0.0f, x1 - x0), h = std::max(0.0f, y1 - y0);
    pane->transform().localPosition = {(x0 + x1) / 2, (y0 + y1) / 2, 0};
    if (auto* widget = pane->GetComponent<engine::UIWidget>()) {
        // The position set above is the middle of the rectangle, so the widget has to hang from
        // its centre.
        widget->pivot = engine::Pivot::Center;
        // Adding a half before the cut to int rounds to the nearest unit, which works because w
        // and h are never negative here.
        widget->width = static_cast<int>(w + 0.5f);
        widget->height = static_cast<int>(h + 0.5f);
    }
    if (auto* collider = pane->GetComponent<engine::BoxCollider>()) {
        collider->center = {};
        collider->size = {w, h, 0};
    }
    pane->SetActive(w > 0 && h > 0);
}

// Width and height of what the target shows: its own widget, else the widgets under it.
Vector3 TargetSize(const GameObject& target) {
    // Both branches give the size in the target's own local units. The second is for a target that
    // is only a parent of widgets.
    if (auto* widget = target.GetComponent<engine::UIWidget>()) {
        return {static_cast<float>(widget->width), static_cast<float>(widget->height), 0};
    }
    return engine::WidgetBounds::Relative(target.transform(), target).size();
}

}  // namespace

void GuideView::OnShowWindow(ContextPtr baseWindowContextData) {
    // A context of another type gives null here; CurrentStep() then reads None and the default
    // branch below hides the art.
    guideModel = std::dynamic_pointer_cast<GuideModel>(baseWindowContextData);
    // A pop-up already open (the clock warning) stays above the mask, where it can be answered.
    GameUIUtils::RaiseShownWindowsAbove(WindowID::GuideView);
    // Has to run before a hole is cut, because the world position is converted through the mask's
    // transform and its scale.
    ScaleMask();
    switch (CurrentStep()) {
        case GuideStep::QuickBuyFirst:
        case GuideStep::QuickBuySecond: ShowQuickBuy(); break;
        case GuideStep::MergeFood: ShowMerge(); break;
        case GuideStep::MysteriousBox:
            // This step has no art of its own: the hole over the target, no hand.
            ShowOnly(nullptr, nullptr);
            if (GameObject* target = guideModel ? guideModel->ObejectiveGo.get() : nullptr) {
                // The hole takes half sizes: a target of 100 by 80 gives 70 by 70, which leaves 20
                // units at the sides and 30 above and below.
                const Vector3 size = TargetSize(*target);
                CutHole(target->transform().position(), size.x / 2 + 20, size.y / 2 + 30);
            }
            break;
        default:
            // Nothing to teach: the panes stay off, so the window blocks nothing.
            ShowOnly(nullptr, nullptr);
            break;
    }
}

std::vector<Message::MessageName>& GuideView::AddMessage() {
    notifyList.push_back(Message::MessageName::AddFoodToPlate);
    notifyList.push_back(Message::MessageName::MergeFood);
    notifyList.push_back(Message::MessageName::GuideMysteriousBoxClicked);
    return notifyList;
}

void GuideView::HandleMessage(const Message::MessageBody& notification) {
    // Read once before anything closes, so the step that is recorded is the one that was showing
    // when the message came.
    const GuideStep step = CurrentStep();
    auto& guide = GuideManager::Instance();
    switch (notification.name) {
        // One message ends both quick-buy steps. In another step, food added to the plate changes
        // nothing.
        case Message::MessageName::AddFoodToPlate:
            if (step == GuideStep::QuickBuyFirst) {
                // Taken from the model before the window closes, because the second step points at
                // the same object and is shown by this same view.
                GameObject* target = guideModel->ObejectiveGo.get();
                guide.AddRecord(step);
                GameUIUtils::CloseWindow(WindowID::GuideView);
                guide.ShowQuickBuyGuide(target, GuideStep::QuickBuySecond);
            } else if (step == GuideStep::QuickBuySecond) {
                guide.AddRecord(step);
                GameUIUtils::CloseWindow(WindowID::GuideView);
                Message::MessageManager::Instance().SendMessage(Message::MessageName::ShowMergeGuide);
            }
            return;
        case Message::MessageName::MergeFood:
        case Message::MessageName::GuideMysteriousBoxClicked:
            // The step is not checked here: whichever one is showing is recorded and closed, and
            // no further guide is started.
            guide.AddRecord(step);
            GameUIUtils::CloseWindow(WindowID::GuideView);
            return;
        default: return;
    }
}

void GuideView::ScaleMask() {
    GameObject* mask = FindObject(GUIDE_MASK);
    if (!mask || engine::Screen::width <= 0) return;
    // Height over width, as is ReferenceAspect. A 1080 by 2400 screen has 2.222 and stretches the
    // mask to 1.25 in height; a 1536 by 2048 screen has 1.333 and stretches it to 1.333 in width.
    // Neither axis goes below 1, so the mask does not shrink.
    const float aspect = static_cast<float>(engine::Screen::height) / static_cast<float>(engine::Screen::width);
    mask->transform().localScale = aspect > ReferenceAspect ? Vector3{1, aspect / ReferenceAspect, 1}
                                                            : Vector3{ReferenceAspect / aspect, 1, 1};
}

void GuideView::CutHole(const Vector3& center, float w, float h) {
    GameObject* mask = FindObject(GUIDE_MASK);
    if (!mask) return;
    // Only the centre is converted; w and h are taken as mask units already.
    CutHoleLocal(engine::WorldToLocalPoint(mask->transform(), center), w, h);
}

void GuideView::CutHoleLocal(const Vector3& local, float w, float h) {
    // A size of zero or less would break the divisions below, so the hole cut before, if there was
    // one, stays as it is.
    if (w <= 0 || h <= 0) return;
    // A hole at (100, -200) with half sizes 50 and 80 is stored as (-2, 2.5, 0.02, 0.0125).
    // HoleCenter and HoleHalfSize undo this, so the order and the signs must stay in step with
    // them.
    _ClipRange0 = {-local.x / w, -local.y / h, 1 / w, 1 / h};
    LayoutPanes();
}

Vector3 GuideView::HoleCenter() const {
    // An inverse size of 0 means that no hole has been cut yet.
    if (_ClipRange0[2] == 0 || _ClipRange0[3] == 0) return {};
    return {-_ClipRange0[0] / _ClipRange0[2], -_ClipRange0[1] / _ClipRange0[3], 0};
}

Vector3 GuideView::HoleHalfSize() const {
    if (_ClipRange0[2] == 0 || _ClipRange0[3] == 0) return {};
    return {1 / _ClipRange0[2], 1 / _ClipRange0[3], 0};
}

// The top and bottom panes span the full width, and the side panes fill only the height of the
// hole, so the panes meet without overlapping. For the hole at (100, -200) with half sizes 50 and
// 80, the top pane runs from y = -120 to 2200 and the left pane from x = -1200 to 50, 160 high.
void GuideView::LayoutPanes() {
    const Vector3 c = HoleCenter(), half = HoleHalfSize();
    const float left = c.x - half.x, right = c.x + half.x, bottom = c.y - half.y, top = c.y + half.y;
    const float W = maskHalfWidth, H = maskHalfHeight;
    PlacePane(FindObject(MASK_TOP), -W, top, W, H);
    PlacePane(FindObject(MASK_BOTTOM), -W, -H, W, bottom);
    PlacePane(FindObject(MASK_LEFT), -W, bottom, left, top);
    PlacePane(FindObject(MASK_RIGHT), right, bottom, W, top);
    if (GameObject* frame = FindObject(HOLE_FRAME)) {
        frame->transform().localPosition = c;
        if (auto* widget = frame->GetComponent<engine::UIWidget>()) {
            widget->width = static_cast<int>(half.x * 2 + 0.5f);
            widget->height = static_cast<int>(half.y * 2 + 0.5f);
        }
        frame->SetActive(true);
    }
}

void GuideView::ShowOnly(const char* tips, const char* hand) {
    for (const char* name : {QUICK_BUY_TIPS_1, QUICK_BUY_TIPS_2, MERGE_TIPS}) {
        // Compared by content, as equal names need not share an address. A null tips hides all the
        // instructions, and the test for it must come first because a string_view cannot be
        // compared with a null pointer.
        if (GameObject* object = FindObject(name)) object->SetActive(tips && std::string_view(name) == tips);
    }
    for (const char* name : {QUICK_BUY_HAND, MERGE_HAND}) {
        if (GameObject* object = FindObject(name)) object->SetActive(hand && std::string_view(name) == hand);
    }
}

void GuideView::ShowQuickBuy() {
    const bool first = CurrentStep() == GuideStep::QuickBuyFirst;
    ShowOnly(first ? QUICK_BUY_TIPS_1 : QUICK_BUY_TIPS_2, QUICK_BUY_HAND);
    // A quick-buy step can only come from a model, so guideModel is not null here.
    GameObject* target = guideModel->ObejectiveGo.get();
    if (!target) return;  // the button is gone: the mask stays closed
    const Vector3 size = TargetSize(*target);
    const Vector3 world = target->transform().position();
    CutHole(world, size.x / 2 + HOLE_MARGIN_X, size.y / 2 + HOLE_MARGIN_Y);
    const Vector3 at = ToWindowSpace(world);
    // The hand swings 10 units across and 30 up in half a second and then back, like a repeated
    // tap.
    StartHand(QUICK_BUY_HAND, at + Vector3{200, 110, 0}, at + Vector3{210, 140, 0}, 0.5f, true);
}

void GuideView::ShowMerge() {
    ShowOnly(MERGE_TIPS, MERGE_HAND);
    GameObject* first = guideModel->ObejectiveGo.get();
    GameObject* second = guideModel->ObejectiveGo1.get();
    if (!first || !second) return;
    const Vector3 a = first->transform().position(), b = second->transform().position();
    // The hole takes in both plates whole, wherever our layout puts them, with the margins of
    // the quick-buy hole.
    GameObject* mask = FindObject(GUIDE_MASK);
    engine::WidgetBounds plates;
    if (mask) {
        // Measured in the mask's own space, so the result goes to CutHoleLocal without another
        // conversion.
        plates = engine::WidgetBounds::Relative(mask->transform(), *first);
        plates.Encapsulate(engine::WidgetBounds::Relative(mask->transform(), *second));
    }
    if (plates.valid) {
        const Vector3 half = plates.size() * 0.5f;
        CutHoleLocal(plates.center(), half.x + HOLE_MARGIN_X, half.y + HOLE_MARGIN_Y);
    } else {
        // Without usable bounds the hole is a fixed 420 by 160, halfway between the plates in x
        // and at the height of the first. If the mask itself is missing, CutHole returns without
        // doing anything.
        CutHole({(a.x + b.x) / 2, a.y, a.z}, 210, 80);
    }
    // The loop restarts at the first plate each time instead of swinging back, so the hand shows
    // only the direction of the drag.
    StartHand(MERGE_HAND, ToWindowSpace(a) + Vector3{-20, -100, 0}, ToWindowSpace(b) + Vector3{20, -100, 0}, 1.8f, false);
}

void GuideView::StartHand(const char* hand, const Vector3& from, const Vector3& to, float duration, bool pingPong) {
    GameObject* object = FindObject(hand);
    if (!object) return;
    // The hand is a child of the window root, so window space is its parent's space.
    object->transform().localPosition = from;
    auto& tween = engine::TweenPosition::Begin(*object, duration, to);
    // Both ends are set here, so the path does not depend on the start that Begin picks.
    tween.from = from;
    tween.to = to;
    tween.style = pingPong ? engine::UITweener::Style::PingPong : engine::UITweener::Style::Loop;
}

Vector3 GuideView::ToWindowSpace(const Vector3& world) const { return engine::WorldToLocalPoint(transform(), world); }
