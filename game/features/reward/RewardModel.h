#pragma once
// What a feature hands the reward dialog: the kind and amount of the reward, where it comes
// from, whether a video is required or offered, and what to run once it has been granted.
#include "game/core/types/BigNumber.h"
#include "game/core/types/RewardType.h"
#include "game/core/windows/BaseWindowContextData.h"
#include "game/features/reward/RewardFrom.h"

#include <functional>
#include <optional>
#include <string>

class RewardModel : public BaseWindowContextData {
public:
    RewardModel(::RewardFrom from, ::RewardType type, bool isFromWatchVideoReceive)
        : RewardFrom(from), RewardType(type), IsFromWatchVideoReceive(isFromWatchVideoReceive) {}

    ::RewardFrom RewardFrom;
    ::RewardType RewardType;
    // Base amount N (its meaning depends on the kind).
    double RewardNum = 0;
    // Only a rewarded video claims it.
    bool IsNeedVideoClaim = false;
    // Extra amount offered for a video; 0 = no extra offer.
    double ExtraNum = 0;
    // The reward row's id, passed on with cash.
    std::string RewardId;
    // A video already paid for it before the dialog opened (a video spin).
    bool IsFromWatchVideoReceive = false;
    // Run once, when the reward has been granted; never on a plain close.
    std::function<void()> ClaimRewardDone;
    // A button doubling the reward for a video is offered.
    bool IsCanVideoDouble = false;
    // A coin amount fixed by the caller; replaces the computed base amount of the coin kinds.
    std::optional<BigNumber> RewardCoins;
};
