#pragma once
// The running investment; saved as JSON text under "under_invest_record" by the invest feature.
#include "game/persistence/records/JsonMember.h"

#include <cstdint>

struct UnderInvestModel {
    std::int32_t InvestId = 0;
    // Local time stamp (seconds) when the investment started.
    std::int64_t StartTime = 0;
    // Length of the investment in seconds.
    std::int32_t InvestPeriod = 0;

    bool operator==(const UnderInvestModel&) const = default;
};

inline void to_json(nlohmann::json& j, const UnderInvestModel& m) {
    j = nlohmann::json{{"InvestId", m.InvestId}, {"StartTime", m.StartTime}, {"InvestPeriod", m.InvestPeriod}};
}

inline void from_json(const nlohmann::json& j, UnderInvestModel& m) {
    m = UnderInvestModel{};
    persistence_json::ReadMember(j, "InvestId", m.InvestId);
    persistence_json::ReadMember(j, "StartTime", m.StartTime);
    persistence_json::ReadMember(j, "InvestPeriod", m.InvestPeriod);
}
