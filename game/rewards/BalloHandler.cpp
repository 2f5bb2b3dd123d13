/*
 * Keeps at most one unclaimed balloon reward in the local prefs as JSON text, and draws a new one
 * from the table rows when none is saved. A request first tries the saved text, so repeated calls
 * give the same reward until ClearReward empties it. Two prefs work side by side: the reward text,
 * and a count of draws per row that ClearReward leaves alone.
 */
#include "game/rewards/BalloHandler.h"

#include "game/config/AutoCsvReaderManager.h"
#include "game/config/CsvLoadError.h"
#include "game/core/Debugger.h"
#include "game/core/utils/RandomUtil.h"
#include "game/persistence/LocalPrefsManager.h"

#include <algorithm>
#include <string>

BalloHandler::BalloHandler() {
    try {
        rows = AutoCsvReaderManager::Instance().BallonRewardCSVAutoModelList();
    } catch (const CsvLoadError&) {
        // Logged by the table reader; no balloons this run.
    }
}

std::optional<BallonRewardSaveModel> BalloHandler::SavedReward() const {
    auto& prefs = LocalPrefsManager::Instance();
    const std::string text = prefs.BallonCurrentReward();
    if (text.empty()) return std::nullopt;
    BallonRewardSaveModel model;
    bool readable = false;
    // With exceptions turned off, malformed text comes back as a discarded value, which is tested
    // before from_json sees it. The catch below covers an object whose members cannot be
    // converted.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_discarded() && json.is_object()) {
        try {
            from_json(json, model);
            readable = true;
        } catch (const nlohmann::json::exception&) {
        }
    }
    const bool known = readable && std::any_of(rows.begin(), rows.end(), [&model](const auto& row) {
                           return row.reward_id == model.RewardId;
                       });
    if (!known) {
        Debugger::LogError(std::string("balloon: the saved reward ") + (readable ? "names no row of the table" : "does not read") +
                           "; dropped: " + text);
        prefs.SetBallonCurrentReward(std::string{});
        return std::nullopt;
    }
    return model;
}

std::optional<BallonRewardSaveModel> BalloHandler::GetBallonRewardInfo() {
    if (auto saved = SavedReward()) return saved;
    auto& prefs = LocalPrefsManager::Instance();
    local_prefs::CountMap record = prefs.BallonRewardRecord();
    std::vector<RandomUtil::RandomObject> candidates;
    // A candidate carries its row index as the value to pick, so the result leads straight back to
    // the row. With a limit of 3, counts 0 to 2 keep the row in and 3 takes it out; a row absent
    // from the record counts as 0.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto it = record.find(std::to_string(rows[i].ballon_reward_id));
        const int drawn = it == record.end() ? 0 : it->second;
        if (drawn < rows[i].daily_claim_limited) candidates.emplace_back(rows[i].ballon_reward_weight, static_cast<int>(i));
    }
    // Also false for an empty list, so the pick below has at least one positive weight to land on.
    const bool anyWeight = std::any_of(candidates.begin(), candidates.end(), [](const auto& c) { return c.weight > 0; });
    if (!anyWeight) return std::nullopt;
    const auto& row = rows[static_cast<std::size_t>(RandomUtil::GetRandomNumberByWeight(candidates))];

    BallonRewardSaveModel model;
    model.BallonRewardType = row.BallonRewardType();
    model.BallonRewardNum = row.ballon_reward_num;
    model.WatchVideoClaim = row.IsNeedVideoClaim();
    model.RewardId = row.reward_id;
    // The draw counts against the cap at once, whether or not the balloon is claimed.
    ++record[std::to_string(row.ballon_reward_id)];
    prefs.SetBallonRewardRecord(record);
    nlohmann::json json;
    to_json(json, model);
    prefs.SetBallonCurrentReward(json.dump());
    return model;
}

void BalloHandler::ClearReward() { LocalPrefsManager::Instance().SetBallonCurrentReward(std::string{}); }
