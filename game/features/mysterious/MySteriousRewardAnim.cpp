/*
 * Moves a row of reward icons sideways as a reel and plays the box opening when it stops. Start
 * looks up the grid by name and sets the reel going; Update moves the children each frame once the
 * wait is over. StopOnItem resets the box, collects the children afresh and sets a target id,
 * after which Update slows near that child, stops on it and passes it to ShowOpenedBox, which
 * calls onFinish last. These steps share stopTarget (-1 for none), waitLeft, speed and
 * reelRunning.
 */
#include "game/features/mysterious/MySteriousRewardAnim.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/tween/Motion.h"
#include "engine/ui/tween/TweenPosition.h"
#include "engine/ui/tween/TweenRotation.h"
#include "engine/ui/tween/TweenScale.h"
#include "engine/ui/widgets/UICenterOnChild.h"
#include "engine/ui/widgets/UIGrid.h"
#include "engine/ui/widgets/UIScrollView.h"

#include <cmath>

namespace {

const engine::GameObject* Root(const engine::GameObject& from) {
    const engine::GameObject* top = &from;
    while (top->parent()) top = top->parent();
    return top;
}

std::vector<engine::UITweener*> Tweens(const engine::GameObject& object) {
    std::vector<engine::UITweener*> out;
    for (const auto& c : object.components()) {
        if (c->isDestroyed()) continue;
        if (auto* t = dynamic_cast<engine::UITweener*>(c.get())) out.push_back(t);
    }
    return out;
}

// Measures in x and y only, so a difference in depth does not keep the reel from stopping.
float Distance(const engine::Vector3& a, const engine::Vector3& b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

}  // namespace

// The search starts at the topmost ancestor, so the named objects may sit anywhere in the same
// tree and not just below this component. An unset name gives null, which the callers take as a
// part to skip.
engine::GameObject* MySteriousRewardAnim::Named(const std::string& name) const {
    if (name.empty()) return nullptr;
    return Root(gameObject())->FindInChildren(name);
}

void MySteriousRewardAnim::Start() {
    if (engine::GameObject* centring = Named(centerOnChildName)) {
        centerOnChild = centring->GetComponent<engine::UICenterOnChild>();
        grid = centring->GetComponent<engine::UIGrid>();
        // Climbs to the nearest ancestor with a scroll view. It serves the fallback below, for a
        // centring object that carries no grid itself.
        for (engine::GameObject* up = centring->parent(); up && !scrollView; up = up->parent()) {
            scrollView = up->GetComponent<engine::UIScrollView>();
        }
        if (!grid && scrollView) grid = scrollView->gameObject().GetComponentInChildren<engine::UIGrid>();
    }
    // Centring stays off while the reel moves its children by hand; ShowOpenedBox turns it on once
    // the reel has stopped.
    if (centerOnChild) centerOnChild->enabled = false;
    waitLeft = kStartWait;
    StartReel();
}

// Takes a fresh snapshot of the grid's children as weak references, so a child destroyed later
// reads as null and is skipped in the loops.
void MySteriousRewardAnim::StartReel() {
    children.clear();
    if (grid) {
        for (engine::GameObject* child : grid->GetChildList()) children.emplace_back(child);
    }
    reelRunning = true;
}

void MySteriousRewardAnim::Update() {
    if (!reelRunning) return;
    // The wait is counted down in whole frames, and nothing moves until it has run out.
    if (waitLeft > 0) {
        waitLeft -= engine::Time::deltaTime();
        return;
    }
    // The rewards may be added to the grid after Start; an empty list is read again each frame
    // until there are some.
    if (children.empty()) StartReel();
    if (engine::Motion::reduced()) {
        // No endless scroll: the reel stands until it has a result, then jumps onto it.
        if (stopTarget < 0 || !JumpTo(stopTarget)) return;
    }
    // With reduced motion the step must be 0, because JumpTo has just placed the target and a move
    // would push it off the centre again.
    const float step = engine::Motion::reduced() ? 0.0f : speed * static_cast<float>(engine::Time::deltaTime());
    for (auto& ref : children) {
        engine::GameObject* child = ref.get();
        if (!child) continue;
        engine::Vector3& at = child->transform().localPosition;
        // The wrap comes before the step: with the default band and a step of -16, a child at
        // -1765 goes to 2080 and ends the frame at 2064.
        if (at.x <= wrapLeftX) at = engine::Vector3{wrapToX, 0, 0};
        at.x += step;
    }
    if (stopTarget < 0) return;
    engine::GameObject* target = nullptr;
    for (auto& ref : children) {
        // Children are matched by object name, which MysteriousView sets to the reward id. While
        // no child has that name, the reel keeps its target and does not stop.
        if (ref && ref->name == std::to_string(stopTarget)) target = ref.get();
    }
    if (!target) return;
    const float distance = Distance(target->transform().localPosition, centerPoint);
    // With the default centre of -50 the reel stops once the target's x lies between -70 and -30.
    // At idle speed the way from 800 to 20 away takes 7.8 seconds.
    if (distance <= kStopDistance) {
        speed = 0;
        const float cell = grid && grid->cellWidth > 0 ? grid->cellWidth : 1;
        for (auto& ref : children) {
            // Snaps each child to a whole number of cells: with cells 200 wide, -62 becomes 0 and
            // 138 becomes 200. A missing grid or width counts as 1, which also avoids a division
            // by zero.
            if (ref) ref->transform().localPosition.x = std::round(ref->transform().localPosition.x / cell) * cell;
        }
        // The run is ended before the box opens, so a StopOnItem called from onFinish is not
        // undone here afterwards.
        reelRunning = false;
        stopTarget = -1;
        ShowOpenedBox(*target);
    } else if (distance <= kSlowDistance) {
        speed = kIdleSpeed;
    }
}

bool MySteriousRewardAnim::JumpTo(int rewardId) {
    engine::GameObject* target = nullptr;
    for (auto& ref : children) {
        if (ref && ref->name == std::to_string(rewardId)) target = ref.get();
    }
    const float band = wrapToX - wrapLeftX;
    // A band of zero or less would keep the wrapping loops below from ending.
    if (!target || band <= 0) return false;
    // The same shift for every child keeps their order; the band wraps them as the scroll would.
    const float shift = centerPoint.x - target->transform().localPosition.x;
    for (auto& ref : children) {
        engine::GameObject* child = ref.get();
        if (!child) continue;
        // With the default band of 3840, a target at 900 gives a shift of -950; a child at -1000
        // then lands on -1950 and wraps to 1890.
        float x = child->transform().localPosition.x + shift;
        while (x <= wrapLeftX) x += band;
        while (x > wrapToX) x -= band;
        child->transform().localPosition = engine::Vector3{x, 0, 0};
    }
    return true;
}

void MySteriousRewardAnim::ResetBoxLook() {
    if (engine::GameObject* box = Named(boxName)) {
        if (auto* sprite = box->GetComponent<engine::UISprite>()) sprite->spriteName = "BigBox";
        // Rewinds and stops every tween on the box; StopOnItem starts the position and scale
        // tweens again, so it must call this first.
        for (engine::UITweener* tween : Tweens(*box)) {
            tween->ResetToBeginning();
            tween->enabled = false;
        }
    }
    for (const std::string* name : {&lightName, &raysName1, &raysName2, &centerItemName}) {
        if (engine::GameObject* object = Named(*name)) object->SetActive(false);
    }
    if (centerOnChild) centerOnChild->enabled = false;
}

void MySteriousRewardAnim::StopOnItem(int rewardId) {
    ResetBoxLook();
    StartReel();
    if (engine::GameObject* box = Named(boxName)) {
        auto* position = box->GetComponent<engine::TweenPosition>();
        auto* scale = box->GetComponent<engine::TweenScale>();
        for (engine::UITweener* tween : {static_cast<engine::UITweener*>(position), static_cast<engine::UITweener*>(scale)}) {
            if (!tween) continue;
            // The callback is stored in the tween itself and may run late, so it holds a weak
            // reference and not the bare pointer.
            engine::WeakRef<engine::UITweener> self(tween);
            tween->SetOnFinished([self] {
                if (engine::UITweener* t = self.get()) t->enabled = false;
            });
            tween->ResetToBeginning();
            tween->PlayForward();
        }
    }
    speed = kFastSpeed;
    // With reduced motion there is no wait, and the next Update can jump straight to the result.
    waitLeft = engine::Motion::reduced() ? 0.0 : kStartWait;
    stopTarget = rewardId;
}

void MySteriousRewardAnim::ShowOpenedBox(engine::GameObject& item) {
    for (const std::string* name : {&raysName1, &raysName2}) {
        engine::GameObject* rays = Named(*name);
        if (!rays) continue;
        rays->SetActive(true);
        if (auto* spin = rays->GetComponent<engine::TweenRotation>()) {
            spin->ResetToBeginning();
            spin->PlayForward();
        }
    }
    if (centerOnChild) centerOnChild->enabled = true;
    if (engine::GameObject* light = Named(lightName)) light->SetActive(true);
    if (engine::GameObject* box = Named(boxName)) {
        if (auto* sprite = box->GetComponent<engine::UISprite>()) sprite->spriteName = "OpenBox";
    }
    if (engine::GameObject* centre = Named(centerItemName)) {
        centre->SetActive(true);
        // The won icon is copied from the reel's own child, so the picture over the box matches
        // the one the reel stopped on.
        engine::GameObject* icon = item.FindInChildren("Icon");
        auto* from = icon ? icon->GetComponent<engine::UISprite>() : nullptr;
        if (auto* to = centre->GetComponent<engine::UISprite>(); to && from) {
            to->spriteName = from->spriteName;
            to->MakePixelPerfect();
        }
    }
    if (onFinish) onFinish();
}
