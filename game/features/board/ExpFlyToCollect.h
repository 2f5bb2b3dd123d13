#pragma once
// The experience token that flies off a plate after a merge, to where the board shows
// experience, and goes back to its pool when it has arrived.
#include "engine/core/Lifetime.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector3.h"
#include "game/core/ComponentBase.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class ExpFlyToCollect : public ComponentBase {
public:
    static constexpr double timeToCollect = 0.5;
    static constexpr double wait = 0.1;

    // Flies from the local position of `currentTransform` to `toCollectPos` (local positions
    // under the token's parent), replacing a flight under way.
    void FlyToCollect(engine::Transform& currentTransform, const engine::Vector3& toCollectPos);
    bool IsFlying() const { return flight != 0; }

private:
    engine::Routine FlyRoutine(engine::WeakRef<engine::GameObject> from, engine::Vector3 to);

    engine::RoutineId flight = 0;
};
