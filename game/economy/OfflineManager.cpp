/*
 * Turns the time since a stored leave stamp into coins and boxes. A check queues a delayed routine
 * on the main dispatcher; it first settles earnings still owed from an earlier window, then
 * measures the absence, picks its band and either adds the coins at once or records them as
 * unclaimed and opens a window that claims them. A finished payout sets the stamp to 0, so another
 * check pays nothing until a new stamp is saved.
 */
#include "game/economy/OfflineManager.h"

#include "engine/platform/PlayerPrefs.h"
#include "game/board/BoxManager.h"
#include "game/config/AutoCsvReaderManager.h"
#include "game/config/CSVManager.h"
#include "game/core/Debugger.h"
#include "game/core/dispatch/MainDispatcher.h"
#include "game/core/hooks/CoreHooks.h"
#include "game/core/utils/ConvertUtil.h"
#include "game/core/utils/PayoutScope.h"
#include "game/economy/ExpManager.h"
#include "game/economy/MoneyDataManager.h"
#include "game/economy/OfflineModel.h"
#include "game/economy/ProfitManager.h"
#include "game/persistence/LocalPrefsManager.h"
#include "game/registry/InstanceManager.h"
#include "game/runtime/time/TimeUtils.h"

#include <algorithm>
#include <exception>
#include <memory>

OfflineManager::OfflineManager() : offlineRevenues(AutoCsvReaderManager::Instance().OfflineRevenueCSVAutoModelList()) {}

void OfflineManager::SaveOfflineTime() { LocalPrefsManager::Instance().SetLastOfflineTime(TimeUtils::GetLocalTimeStamp(true)); }

void OfflineManager::OfflineChecker() { MainDispatcher::Enqueue(Payout()); }

// Searches from the back, so the rows must be in rising order of offline_time_min. The comparison
// is strict: with minimums 60 and 600, an interval of 600 gives the row of 60 and 601 the row of
// 600. The pointer leads into offlineRevenues and holds only while that list is unchanged.
const OfflineRevenueCSVAutoModel* OfflineManager::GetOfflineRevenue(std::int64_t inveral) const {
    for (auto it = offlineRevenues.rbegin(); it != offlineRevenues.rend(); ++it) {
        if (it->offline_time_min < inveral) return &*it;
    }
    return nullptr;
}

engine::Routine OfflineManager::Payout() {
    co_await engine::WaitForSeconds{PAYOUT_DELAY};
    PayOffline();
}

// Clears the whole record whatever the amount: with 100 owed and a doubled claim of 200, 200 coins
// are added and nothing stays owed.
void OfflineManager::ClaimOfflineReward(const BigNumber& amount) {
    engine::PrefsBatch batch;
    const PayoutScope payout("offline");
    InstanceManager::Instance().MoneyDataManager()->AddMoney(amount);
    LocalPrefsManager::Instance().SetUnclaimedOfflineReward(BigNumber());
}

void OfflineManager::PayUnclaimed() {
    auto& prefs = LocalPrefsManager::Instance();
    BigNumber owed = prefs.UnclaimedOfflineReward();
    // A window that is open or queued will still claim this record itself; paying here as well
    // would pay it twice.
    if (owed.number <= 0 || WindowOwed()) return;
    Debugger::Log("offline earnings of a window the game closed without paying are paid now: " + owed.ToString());
    ClaimOfflineReward(owed);
}

// windowPending covers the wait between queueing the window and showing it, when IsShowing cannot
// report it yet.
bool OfflineManager::WindowOwed() const { return windowPending || WindowOpener::IsShowing(WindowID::OfflineView); }

// The model comes by value, so the routine shares its ownership over all the frames it waits.
engine::Routine OfflineManager::ShowWindowAfterLoading(std::shared_ptr<OfflineModel> model) {
    while (WindowOpener::IsVisible(WindowID::Loading)) co_await engine::NextFrame{};
    windowPending = false;
    WindowOpener::Show(WindowID::OfflineView, model);
}

void OfflineManager::PayOffline() {
    auto& prefs = LocalPrefsManager::Instance();
    auto& registry = InstanceManager::Instance();
    PayUnclaimed();
    const std::int64_t lastOfflineTime = prefs.LastOfflineTime();
    // Level 4 is the first that earns. These returns leave the stamp as it is, and so does an
    // absence too short for any band.
    if (lastOfflineTime <= 0 || registry.ExpManager()->CurrentUserLevel() <= 3) return;

    std::int64_t maxTime = 0;
    try {
        maxTime = ConvertUtil::Str2Int(CSVManager::Instance().BaseConfigValue(BaseConfigKey::offline_max_time));
    } catch (const std::exception& error) {
        // Leaves before the stamp is touched, so a later check can still pay this absence.
        Debugger::LogError(std::string("offline earnings skipped: ") + error.what());
        return;
    }
    // With a limit of 7200, an absence of 10000 seconds is paid as 7200. A clock set back makes
    // the interval negative.
    const std::int64_t interval = std::min(maxTime, TimeUtils::GetLocalTimeStamp(true) - lastOfflineTime);
    const OfflineRevenueCSVAutoModel* row = GetOfflineRevenue(interval);
    if (!row) return;

    // The leave time is cleared only together with what it earned: boxes and coins.
    engine::PrefsBatch batch;
    registry.BoxManager()->PresentOfflineBox(row->offline_box_num);
    BigNumber reward;
    // Copied first because Times changes its object in place. A profit of 10 per second over 100
    // seconds with a reward_multi of 2 comes to 2000.
    reward.SetNumber(registry.ProfitManager()->TotalProfit());
    reward.Times(static_cast<double>(interval)).Times(static_cast<double>(row->reward_multi));
    // There is one unclaimed record, so a second window would overwrite the first one's earnings;
    // in that case the coins are added directly.
    if (interval >= WINDOW_MIN_INTERVAL && reward.number > 0 && !WindowOwed()) {
        auto model = std::make_shared<OfflineModel>();
        model->TimeInterval = interval;
        model->OfflineReward.SetNumber(reward);
        // Recorded before the window is queued, so that PayUnclaimed finds the sum if the game
        // closes first.
        prefs.SetUnclaimedOfflineReward(reward);
        windowPending = true;
        MainDispatcher::Enqueue(ShowWindowAfterLoading(model));  // the window pays it
    } else {
        const PayoutScope payout("offline");
        registry.MoneyDataManager()->AddMoney(reward);
    }
    prefs.SetLastOfflineTime(0);
}
