#pragma once
// The running investment and its seconds left. At start-up the time left is recomputed from the
// saved start (time with the game closed counts); afterwards it only moves by one per online
// tick, so time in the background does not count. One investment at a time. A saved record
// that does not read back, or names a row the table no longer has, is dropped with one log line.
#include "game/config/tables/InvestInfoCSVAutoModel.h"
#include "game/persistence/records/UnderInvestModel.h"
#include "game/rewards/InvestState.h"

#include <cstdint>
#include <optional>
#include <vector>

class InvestCountdown {
public:
    // Reads the saved investment, with `now` in local seconds.
    void Load(const std::vector<InvestInfoCSVAutoModel>& rows, std::int64_t now);
    // Starts `row` at `now` and saves it; a video row takes one of today's video starts.
    void Start(const InvestInfoCSVAutoModel& row, std::int64_t now);
    // The reward was claimed: nothing runs and nothing is saved.
    void Receive();
    // One second of play: true when the time left has just reached 0.
    bool Tick();

    const std::optional<UnderInvestModel>& Model() const { return model; }
    std::int64_t LeftTime() const { return leftTime; }
    // How the row `investId` stands.
    InvestState StateOf(int investId) const;
    // A finished investment waits to be claimed.
    bool IsDoneWaiting() const { return model.has_value() && leftTime <= 0; }

    // Video starts still allowed today: free_invest_video_times less those made, not below 0.
    static int VideoChancesLeft();

private:
    std::optional<UnderInvestModel> model;
    std::int64_t leftTime = 0;
};
