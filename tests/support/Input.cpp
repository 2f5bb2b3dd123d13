/*
 * Drives the game as a player would, by feeding pointer, wheel and key events into the static
 * UIEventSystem and running TestWorld frames so the game can react. Taps on an object go through a
 * raycast check first, while the calls that take bare points send their events unchecked. Pointer
 * state lives in the event system between calls, so a press left down by one helper has to be
 * ended by a later release. The waiting helpers test a condition between frames and report a
 * timeout instead of blocking forever.
 */
#include "Input.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/HttpClient.h"
#include "engine/ui/UIEventSystem.h"
#include "game/core/windows/WindowID.h"
#include "game/ui/base/WindowBase.h"
#include "game/ui/facade/GameUIUtils.h"
#include "game/ui/manager/UICenterMasterManager.h"

namespace testing_support {

using engine::GameObject;
using engine::UIEventSystem;
using engine::Vector3;

Vector3 TapPoint(const GameObject& object) { return object.transform().position(); }

::testing::AssertionResult Reachable(const GameObject* object, const std::string& what) {
    if (!object) return ::testing::AssertionFailure() << (what.empty() ? std::string("the object") : what) << " is not there";
    const std::string& name = what.empty() ? object->name : what;
    if (!object->activeInHierarchy()) return ::testing::AssertionFailure() << name << " is hidden";
    // The hit must be the object itself: a child lying on top of it counts as covering it too.
    const GameObject* top = UIEventSystem::Raycast(TapPoint(*object));
    if (top != object) {
        return ::testing::AssertionFailure() << name << " is covered by " << (top ? top->name : std::string("nothing"));
    }
    return ::testing::AssertionSuccess();
}

void TapAt(const Vector3& at) {
    UIEventSystem::PointerDown(at);
    UIEventSystem::PointerUp(at);
}

void Tap(GameObject* object, const std::string& what) {
    // A failed assertion returns from this function only, so the calling test carries on unless it
    // checks for the failure.
    ASSERT_TRUE(Reachable(object, what));
    TapAt(TapPoint(*object));
}

void Tap(TestWorld& world, GameObject* object, double delta, const std::string& what) {
    // Checked here rather than through the overload above, whose failed assertion would return to
    // this function and still let the frame run.
    ASSERT_TRUE(Reachable(object, what));
    TapAt(TapPoint(*object));
    world.Step(1, delta);
}

void PressKey(TestWorld& world, int key, double delta) {
    UIEventSystem::Key(key);
    world.Step(1, delta);
}

::testing::AssertionResult TabTo(TestWorld& world, const GameObject* object, double delta, const std::string& what) {
    const std::string name = what.empty() ? (object ? object->name : std::string("the object")) : what;
    if (!object) return ::testing::AssertionFailure() << name << " is not there";
    // Climbs from the focused object through its parents, so focus on a nested part counts.
    auto on = [object] {
        for (const GameObject* o = UIEventSystem::focusedObject(); o; o = o->parent()) {
            if (o == object) return true;
        }
        return false;
    };
    const std::size_t stops = UIEventSystem::FocusStops().size();
    // Focus is tested before each press, so an object already focused costs none; with 3 stops at
    // most 4 presses are made.
    for (std::size_t i = 0; i <= stops && !on(); ++i) PressKey(world, UIEventSystem::KeyTab, delta);
    if (on()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "Tab never reaches " << name << " among " << stops << " stops";
}

void TapHeld(TestWorld& world, const Vector3& at, double delta) {
    UIEventSystem::PointerDown(at);
    world.Step(1, delta);
    UIEventSystem::PointerUp(at);
    world.Step(1, delta);
}

void TapHeld(TestWorld& world, GameObject* object, double delta, const std::string& what) {
    ASSERT_TRUE(Reachable(object, what));
    // The place is read once, so the release lands where the press did even if the object moves
    // during the held frame.
    TapHeld(world, TapPoint(*object), delta);
}

void DragAndHold(TestWorld& world, const Vector3& from, const Vector3& to, double delta, int steps) {
    UIEventSystem::PointerDown(from);
    world.Step(1, delta);
    for (int i = 1; i <= steps; ++i) {
        // The casts avoid integer division: with 4 steps the moves land at 0.25, 0.5, 0.75 and 1
        // of the way.
        UIEventSystem::PointerMove(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
        world.Step(1, delta);
    }
}

void Release(TestWorld& world, const Vector3& at, double delta) {
    UIEventSystem::PointerUp(at);
    world.Step(1, delta);
}

void Drag(TestWorld& world, const Vector3& from, const Vector3& to, double delta, int steps) {
    DragAndHold(world, from, to, delta, steps);
    Release(world, to, delta);
}

void Wheel(TestWorld& world, const Vector3& at, float notches, double delta, float sideways) {
    UIEventSystem::Scroll(at, Vector3{sideways, notches, 0});
    world.Step(1, delta);
}

GameObject* FindInWindow(WindowID id, const std::string& name) {
    if (!GameUIUtils::HasShowWindow(id)) return nullptr;
    auto* window = UICenterMasterManager::Instance().GetGameWindowScript<WindowBase>(id);
    return window ? window->FindObject(name) : nullptr;
}

::testing::AssertionResult StepUntil(TestWorld& world, const std::function<bool()>& done, int frameLimit,
                                     double delta, const std::string& what) {
    // The condition is also tested after the last frame, so a limit of 2 allows three tests, and a
    // limit of 0 tests once without a frame.
    for (int frame = 0; !done(); ++frame) {
        if (frame >= frameLimit) {
            return ::testing::AssertionFailure() << what << " did not happen within " << frameLimit << " frames of "
                                                 << delta << " s";
        }
        world.Step(1, delta);
    }
    return ::testing::AssertionSuccess();
}

bool PumpUntilIdle(TestWorld& world, std::chrono::milliseconds limit) {
    return world.PumpUntil([] { return engine::HttpClient::Instance().InFlightCount() == 0; }, limit);
}

}  // namespace testing_support
