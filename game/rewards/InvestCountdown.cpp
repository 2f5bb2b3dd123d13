/*
 * Follows one investment from running to finished but unclaimed. The stage is not stored: it
 * follows from whether model is set and whether leftTime is above 0. Load or Start fills both
 * fields, Tick wears leftTime down, and Receive clears them together with the saved record. The
 * record holds the start and the period, not the time left, so Tick has nothing to write.
 */
#include "game/rewards/InvestCountdown.h"

#include "game/config/BaseConfigManager.h"
#include "game/config/CsvLoadError.h"
#include "game/core/Debugger.h"
#include "game/persistence/LocalPrefsManager.h"

#include <algorithm>
#include <string>

void InvestCountdown::Load(const std::vector<InvestInfoCSVAutoModel>& rows, std::int64_t now) {
    model.reset();
    leftTime = 0;
    auto& prefs = LocalPrefsManager::Instance();
    const std::string text = prefs.UnderInvestRecord();
    if (text.empty()) return;
    UnderInvestModel saved;
    bool readable = false;
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_discarded() && json.is_object()) {
        try {
            from_json(json, saved);
            readable = saved.InvestPeriod >= 0;
        } catch (const nlohmann::json::exception&) {
        }
    }
    const bool known = readable && std::any_of(rows.begin(), rows.end(), [&saved](const auto& row) { return row.invest_id == saved.InvestId; });
    if (!known) {
        Debugger::LogError(std::string("invest: the saved investment ") + (readable ? "names no row of the table" : "does not read") +
                           "; dropped: " + text);
        prefs.SetUnderInvestRecord(std::string{});
        return;
    }
    model = saved;
    // Started at 1000 with a period of 600, this gives 400 at 1200. At 2000 the sum is -400, held
    // at 0, which reads as finished and waiting.
    leftTime = std::max<std::int64_t>(0, saved.StartTime + saved.InvestPeriod - now);
}

void InvestCountdown::Start(const InvestInfoCSVAutoModel& row, std::int64_t now) {
    UnderInvestModel started;
    started.InvestId = row.invest_id;
    started.StartTime = now;
    started.InvestPeriod = row.invest_period;
    auto& prefs = LocalPrefsManager::Instance();
    nlohmann::json json;
    to_json(json, started);
    prefs.SetUnderInvestRecord(json.dump());
    if (row.InvestActivateType() == InvestActivateType::Video) prefs.SetInvestVideoRewardedTimes(prefs.InvestVideoRewardedTimes() + 1);
    model = started;
    // StartTime equals now, so this is the full period. A period of 0 is finished at once, and
    // Tick does not report it.
    leftTime = started.StartTime + started.InvestPeriod - now;
}

void InvestCountdown::Receive() {
    model.reset();
    leftTime = 0;
    LocalPrefsManager::Instance().SetUnderInvestRecord(std::string{});
}

bool InvestCountdown::Tick() {
    // This return lets true come once per investment, on the step from 1 to 0. One that Load finds
    // already finished gives no true.
    if (!model || leftTime <= 0) return false;
    --leftTime;
    return leftTime == 0;
}

InvestState InvestCountdown::StateOf(int investId) const {
    if (!model) return InvestState::Null;
    const bool self = model->InvestId == investId;
    if (leftTime > 0) return self ? InvestState::SelfInInvest : InvestState::OtherInInvset;
    return self ? InvestState::SelfInvestDone : InvestState::OtherInvestDone;
}

int InvestCountdown::VideoChancesLeft() {
    // Stays 0 when the config cannot be read, so no video start is offered then.
    int limit = 0;
    try {
        limit = BaseConfigManager::Instance().VideoInvestLimit();
    } catch (const CsvLoadError& error) {
        Debugger::LogError(std::string("invest: no video starts: ") + error.what());
    }
    return std::max(0, limit - LocalPrefsManager::Instance().InvestVideoRewardedTimes());
}
