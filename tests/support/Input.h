#pragma once
// A player's input for tests, given through the event system: taps on objects where they are
// drawn, drags from one place to another, the named parts of shown windows, and frames run until
// something holds.
#include "TestWorld.h"

#include "engine/core/Vector3.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

namespace engine {
class GameObject;
}
enum class WindowID : std::int32_t;

namespace testing_support {

// Where `object` is drawn, in UI units: where a tap on it lands.
engine::Vector3 TapPoint(const engine::GameObject& object);

// Whether a tap on `object` would reach it: it exists, is shown and is the topmost collider at
// its place. The failure names `what` (the object's name by default) and what covers it.
::testing::AssertionResult Reachable(const engine::GameObject* object, const std::string& what = {});

// A press and a release at `at` with no frame between them (a click).
void TapAt(const engine::Vector3& at);

// Taps `object` where it is drawn once Reachable holds (a test failure and no tap otherwise).
// No frame runs.
void Tap(engine::GameObject* object, const std::string& what = {});
// The same, then one frame of `delta` game seconds.
void Tap(TestWorld& world, engine::GameObject* object, double delta, const std::string& what = {});
// A press held for one frame of `delta`, then the release and one more frame: for handlers that
// see the press in a frame of its own. The object form checks Reachable first.
void TapHeld(TestWorld& world, const engine::Vector3& at, double delta);
void TapHeld(TestWorld& world, engine::GameObject* object, double delta, const std::string& what = {});

// Presses at `from`, then moves to `to` in `steps` even moves; one frame of `delta` runs after
// the press and after each move. The pointer stays down.
void DragAndHold(TestWorld& world, const engine::Vector3& from, const engine::Vector3& to, double delta, int steps = 8);
// Releases the pointer at `at`, then one frame of `delta`.
void Release(TestWorld& world, const engine::Vector3& at, double delta);
// DragAndHold from `from` to `to`, then Release there.
void Drag(TestWorld& world, const engine::Vector3& from, const engine::Vector3& to, double delta, int steps = 8);

// Turns the mouse wheel by `notches` with the pointer at `at` (y > 0 away from the player, x > 0
// to the right), then one frame of `delta`.
void Wheel(TestWorld& world, const engine::Vector3& at, float notches, double delta, float sideways = 0);

// Presses `key` (UIEventSystem::Key*), then one frame of `delta`.
void PressKey(TestWorld& world, int key, double delta);
// Tabs the keyboard's focus forward until it rests on `object` or a part of it, one frame of
// `delta` after each press; fails (naming `what`) once every stop has been visited.
::testing::AssertionResult TabTo(TestWorld& world, const engine::GameObject* object, double delta,
                                 const std::string& what = {});

// The object called `name` in the shown window `id` (looked up the way the window finds its own
// parts), or none when the window is not shown or has no such part.
engine::GameObject* FindInWindow(WindowID id, const std::string& name);

// Frames of `delta` game seconds until `done` holds, at most `frameLimit` of them; the failure
// says that `what` did not happen within that many frames.
::testing::AssertionResult StepUntil(TestWorld& world, const std::function<bool()>& done, int frameLimit,
                                     double delta, const std::string& what = "the condition");
// Zero-length frames until the HTTP client has nothing in flight, or `limit` of real time passed.
bool PumpUntilIdle(TestWorld& world, std::chrono::milliseconds limit = std::chrono::milliseconds(5000));

}  // namespace testing_support
