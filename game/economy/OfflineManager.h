#pragma once
// Offline earnings: remembers when the player left and, once the device clock has been
// confirmed against the server, pays the time away at the rate of the OfflineRevenue band it
// falls in, and drops that band's offline boxes on the board.
#include "engine/core/Routine.h"
#include "game/config/tables/OfflineRevenueCSVAutoModel.h"

#include <cstdint>
#include <memory>
#include <vector>

class OfflineModel;

class OfflineManager {
public:
    // Waiting time after the clock check before paying.
    static constexpr double PAYOUT_DELAY = 1.5;
    // Absences at least this long with a real payout go through the offline window.
    static constexpr std::int64_t WINDOW_MIN_INTERVAL = 90;

    OfflineManager();

    // Stores now (local time stamp) as the moment the player left.
    void SaveOfflineTime();
    // Queues the payout; called after a clock check that agreed with the server.
    void OfflineChecker();
    // The highest band whose minimum the interval exceeds, or none.
    const OfflineRevenueCSVAutoModel* GetOfflineRevenue(std::int64_t inveral) const;
    // The offline window pays `amount` (the reward, or more after a video) and the earnings it
    // showed are no longer owed.
    void ClaimOfflineReward(const BigNumber& amount);

private:
    engine::Routine Payout();
    void PayOffline();
    // Opens the offline window once the loading window has gone, not over it.
    engine::Routine ShowWindowAfterLoading(std::shared_ptr<OfflineModel> model);
    // The offline window is open or about to open.
    bool WindowOwed() const;
    // Pays earnings a window showed before the game was killed.
    void PayUnclaimed();

    std::vector<OfflineRevenueCSVAutoModel> offlineRevenues;
    bool windowPending = false;
};
