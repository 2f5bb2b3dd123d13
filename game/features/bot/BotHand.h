#pragma once
// The bot's finger: taps and drags at points of the interface, through the same pointer events
// a person's touches make. Each gesture is a routine that spreads its events over frames the way
// a hand does (press, a few moves, release).
#include "engine/core/Routine.h"
#include "engine/core/Vector3.h"

namespace engine {
class GameObject;
}

class BotHand {
public:
    // Frames a drag takes from press to release (a quarter of a second at 60 frames a second).
    static constexpr int DragMoveFrames = 15;

    // The point to touch to reach `object`: its world position (UI units).
    static engine::Vector3 PointOf(const engine::GameObject& object);
    // True when a touch at `point` reaches `object` or one of its children (nothing lies above it).
    static bool Reaches(const engine::GameObject& object, const engine::Vector3& point);

    // Press and release at `point`, one frame apart.
    static engine::Routine Tap(engine::Vector3 point);
    // Press at `from`, move to `to` over DragMoveFrames frames, release there.
    static engine::Routine Drag(engine::Vector3 from, engine::Vector3 to);
};
