#pragma once
// The context of the fly-to-counter window: which currency flies, and to which set of counters.
#include "game/core/windows/BaseWindowContextData.h"

#include <cstdint>

namespace engine {
class Transform;
}

class CurrencuAniModel : public BaseWindowContextData {
public:
    enum class AnimationType : std::int32_t { Cash = 0, Money = 1, Rose = 2 };
    enum class RewardViewType : std::int32_t { CommonView = 0, MainView = 1 };

    AnimationType animationType = AnimationType::Cash;
    RewardViewType rewardViewType = RewardViewType::MainView;
    // Carried along; the effect does not use it.
    engine::Transform* TransformExPos = nullptr;
};
