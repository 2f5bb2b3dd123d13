#pragma once
// One piece on a plate, saved as part of the board (and in the list of boxes waiting for a plate).
#include "game/persistence/records/FoodType.h"
#include "game/persistence/records/JsonMember.h"

#include <cstdint>
#include <string>

struct OwnedFoodModel {
    // Plate position 0 to 14; -1 while the piece waits for a free plate.
    std::int32_t PlatePos = 0;
    // Dish level from 1 (for Food pieces).
    std::int32_t FoodLevel = 0;
    // Zero until the creator sets it; every piece the game makes names its kind.
    FoodType Type{};
    // Cash a Cash piece pays.
    double CashNum = 0;
    // Multiplier of the one-tap revenue a Coins piece pays.
    double CoinsNum = 0;
    // The piece is collected through a rewarded video.
    bool IsNeedWatchVideo = false;
    std::string RewardId;

    bool operator==(const OwnedFoodModel&) const = default;
};

inline void to_json(nlohmann::json& j, const OwnedFoodModel& m) {
    j = nlohmann::json{{"PlatePos", m.PlatePos},
                       {"FoodLevel", m.FoodLevel},
                       {"Type", persistence_json::EnumValue(m.Type)},
                       {"CashNum", m.CashNum},
                       {"CoinsNum", m.CoinsNum},
                       {"IsNeedWatchVideo", m.IsNeedWatchVideo},
                       {"RewardId", m.RewardId}};
}

inline void from_json(const nlohmann::json& j, OwnedFoodModel& m) {
    m = OwnedFoodModel{};
    persistence_json::ReadMember(j, "PlatePos", m.PlatePos);
    persistence_json::ReadMember(j, "FoodLevel", m.FoodLevel);
    persistence_json::ReadMember(j, "Type", m.Type);
    persistence_json::ReadMember(j, "CashNum", m.CashNum);
    persistence_json::ReadMember(j, "CoinsNum", m.CoinsNum);
    persistence_json::ReadMember(j, "IsNeedWatchVideo", m.IsNeedWatchVideo);
    persistence_json::ReadMember(j, "RewardId", m.RewardId);
}
