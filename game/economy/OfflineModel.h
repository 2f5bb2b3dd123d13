#pragma once
// What the offline window is opened with: the seconds paid for and the coins before any video
// multiplier.
#include "game/core/types/BigNumber.h"
#include "game/core/windows/BaseWindowContextData.h"

#include <cstdint>

class OfflineModel : public BaseWindowContextData {
public:
    std::int64_t TimeInterval = 0;
    BigNumber OfflineReward;
};
