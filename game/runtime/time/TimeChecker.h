#pragma once
// The daily reset: once per start, if the last reset was on an earlier local day, every daily
// record is cleared and the free speed-up comes back. Runs when the component is created.
#include "engine/core/Component.h"
#include "engine/core/WallClock.h"

class TimeChecker : public engine::Component {
public:
    static constexpr int UpdateInterval = 60;  // seconds; kept for reference, the check runs once

    engine::CivilDateTime lastCheckDailyDataTime;
    engine::CivilDateTime currentTime;
    double lastUpdateTime = 0;

    // True when the last reset day lies before today (by year, then day of the year).
    static bool IsNewDay(const engine::CivilDateTime& last, const engine::CivilDateTime& now);
    // Clears every daily record (the order matters to nobody but is kept stable).
    static void ResetDailyData();

protected:
    void Awake() override;

private:
    void CheckDailyData();
};
