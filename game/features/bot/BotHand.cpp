/*
 * Feeds pointer events to the UI event system and asks its raycast what a point would hit; a
 * gesture sends its release last, so its routine must run to the end.
 */
#include "game/features/bot/BotHand.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIEventSystem.h"

using engine::UIEventSystem;
using engine::Vector3;

Vector3 BotHand::PointOf(const engine::GameObject& object) { return object.transform().position(); }

bool BotHand::Reaches(const engine::GameObject& object, const Vector3& point) {
    // The ray may hit a nested child, so the walk goes up through the parents; hitting nothing
    // gives false.
    for (const engine::GameObject* hit = UIEventSystem::Raycast(point); hit; hit = hit->parent()) {
        if (hit == &object) return true;
    }
    return false;
}

engine::Routine BotHand::Tap(Vector3 point) {
    UIEventSystem::PointerDown(point);
    co_await engine::NextFrame{};
    UIEventSystem::PointerUp(point);
}

engine::Routine BotHand::Drag(Vector3 from, Vector3 to) {
    UIEventSystem::PointerDown(from);
    co_await engine::NextFrame{};
    for (int i = 1; i <= DragMoveFrames; ++i) {
        // Counting from 1 makes the last move land exactly on `to`; step 3 of 15 is a fifth of the
        // way. The cast prevents integer division.
        UIEventSystem::PointerMove(from + (to - from) * (static_cast<float>(i) / DragMoveFrames));
        co_await engine::NextFrame{};
    }
    UIEventSystem::PointerUp(to);
}
