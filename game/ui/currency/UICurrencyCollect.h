#pragma once
// The burst and flight of the collected currency: ten pooled icons burst out around the origin,
// then fly one after another to the counter; the first to arrive pulses the coin counter; when
// the last has arrived the finish callback runs and every icon goes back to the pool.
#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector3.h"
#include "game/ui/currency/CurrencuAniModel.h"

#include <functional>
#include <vector>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class UICurrencyCollect : public engine::Component {
public:
    using AnimationType = CurrencuAniModel::AnimationType;
    using CollectFinishCallback = std::function<void()>;

    // Sprite names of the icons.
    static constexpr const char* CASH_NAME = "CashIcon";
    static constexpr const char* COINS_NAME = "CoinsIcon";
    static constexpr const char* EXPERIENCE_NAME = "ExperienceIcon";
    static constexpr const char* ROSE_NAME = "RoseIcon";
    // The icons' scale tween on bursting, and the gap between two counter pulses.
    static constexpr float BOOM_SCALE_SECONDS = 0.3f;
    static constexpr double PULSE_SECONDS = 0.1;

    float range = 200;
    float timeToBoom = 0.1f;
    float speedToCollect = 100;
    float maxTime = 0.5f;
    int maxCount = 10;
    float timeToCollect = 0.5f;
    engine::RoutineId ani = 0;
    bool isPlaying = false;
    CollectFinishCallback collectFinishCallback;
    int flyToDestinationCount = 0;
    // The stagger between two icons.
    double waitForBoombTo = 0.02;
    engine::Vector3 ToTatget;
    AnimationType animationType = AnimationType::Cash;

    // Starts a run from `from` to `to` (local points of this object); ignored while one plays.
    void TopCurrencyCollect(AnimationType type, const engine::Vector3& from, const engine::Vector3& to,
                            engine::Transform* transformFrom);
    void SetFinishCallback(CollectFinishCallback callback) { collectFinishCallback = std::move(callback); }
    // Ends the run: every routine stops and every icon goes back to the pool.
    void StopAllAnimation();

    // The icons of the current run (for the counter and for tests).
    std::vector<engine::GameObject*> Icons() const;

private:
    engine::Routine BurstAll();
    engine::Routine Boom(engine::WeakRef<engine::GameObject> icon);
    engine::Routine Fly(engine::WeakRef<engine::GameObject> icon);
    engine::Routine PulseCounter(bool isCoin);
    void CheckFinished();

    std::vector<engine::WeakRef<engine::GameObject>> items;
};
