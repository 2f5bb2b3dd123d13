#pragma once
// The balloon's drawn, unclaimed reward; the balloon feature saves its JSON text under
// "ballon_current_reward" so a balloon survives a restart.
#include "game/core/types/RewardType.h"
#include "game/core/windows/BaseWindowContextData.h"
#include "game/persistence/records/JsonMember.h"

#include <cstdint>
#include <string>

class BallonRewardSaveModel : public BaseWindowContextData {
public:
    RewardType BallonRewardType = RewardType::Null;
    std::int32_t BallonRewardNum = 0;
    // The reward can only be claimed by watching a rewarded video.
    bool WatchVideoClaim = false;
    std::string RewardId;

    bool operator==(const BallonRewardSaveModel&) const = default;
};

inline void to_json(nlohmann::json& j, const BallonRewardSaveModel& m) {
    j = nlohmann::json{{"BallonRewardType", persistence_json::EnumValue(m.BallonRewardType)},
                       {"BallonRewardNum", m.BallonRewardNum},
                       {"WatchVideoClaim", m.WatchVideoClaim},
                       {"RewardId", m.RewardId},
                       {"parameter", m.parameter ? nlohmann::json(*m.parameter) : nlohmann::json(nullptr)}};
}

inline void from_json(const nlohmann::json& j, BallonRewardSaveModel& m) {
    m = BallonRewardSaveModel{};
    persistence_json::ReadMember(j, "BallonRewardType", m.BallonRewardType);
    persistence_json::ReadMember(j, "BallonRewardNum", m.BallonRewardNum);
    persistence_json::ReadMember(j, "WatchVideoClaim", m.WatchVideoClaim);
    persistence_json::ReadMember(j, "RewardId", m.RewardId);
    if (const auto it = j.find("parameter"); it != j.end() && it->is_array()) {
        m.parameter = it->get<std::vector<nlohmann::json>>();
    }
}
