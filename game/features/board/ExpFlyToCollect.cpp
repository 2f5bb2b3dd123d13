/*
 * Moves a token in a straight line to its target, pauses briefly and returns it to the pool if it
 * arrived. A token has one flight at a time, and the flight id doubles as the flag for being under
 * way.
 */
#include "game/features/board/ExpFlyToCollect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/ui/pool/PoolManager.h"

#include <algorithm>

void ExpFlyToCollect::FlyToCollect(engine::Transform& currentTransform, const engine::Vector3& toCollectPos) {
    // The old flight must stop first, or two routines would write the same position.
    StopRoutine(flight);
    flight = 0;
    flight = StartRoutine(FlyRoutine(engine::WeakRef<engine::GameObject>(&currentTransform.gameObject()), toCollectPos));
}

engine::Routine ExpFlyToCollect::FlyRoutine(engine::WeakRef<engine::GameObject> from, engine::Vector3 to) {
    const engine::Vector3 start = from ? from->transform().localPosition : transform().localPosition;
    transform().localPosition = start;
    double elapsed = 0;
    while (elapsed < timeToCollect) {
        co_await engine::NextFrame{};
        // The plate it left is gone: the token stays where it is.
        if (!from) break;
        elapsed += engine::Time::deltaTime();
        // The cap prevents overshooting on a long frame: 0.48 plus 0.1 seconds gives 1.16, which
        // becomes 1.
        const float t = static_cast<float>(std::min(1.0, elapsed / timeToCollect));
        transform().localPosition = start + (to - start) * t;
    }
    co_await engine::WaitForSeconds{wait};
    flight = 0;
    const engine::Vector3 off = transform().localPosition - to;
    // Compares squared distances with a tolerance of 0.001. A token whose flight was cut short
    // normally fails this and is not recycled.
    if (off.x * off.x + off.y * off.y + off.z * off.z <= 0.001 * 0.001 && PoolManager::HasInstance()) {
        PoolManager::Instance().Recycle(PoolType::ExpItem, &gameObject());
    }
}
