#include "game/economy/OfflineManager.h"

#include "game/board/BoxManager.h"
#include "game/config/AutoCsvReaderManager.h"
#include "game/config/CSVManager.h"
#include "game/core/Debugger.h"
#include "game/core/dispatch/MainDispatcher.h"
#include "game/core/startup/InstanceManager.h"
#include "game/core/time/TimeUtils.h"
#include "game/core/utils/ConvertUtil.h"
#include "game/economy/ExpManager.h"
#include "game/economy/MoneyDataManager.h"
#include "game/economy/ProfitManager.h"
#include "game/persistence/LocalPrefsManager.h"

#include <algorithm>
#include <exception>

OfflineManager::OfflineManager() : offlineRevenues(AutoCsvReaderManager::Instance().OfflineRevenueCSVAutoModelList()) {}

void OfflineManager::SaveOfflineTime() { LocalPrefsManager::Instance().SetLastOfflineTime(TimeUtils::GetLocalTimeStamp(true)); }

void OfflineManager::OfflineChecker() { MainDispatcher::Enqueue(Payout()); }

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

void OfflineManager::PayOffline() {
    auto& prefs = LocalPrefsManager::Instance();
    auto& registry = InstanceManager::Instance();
    const std::int64_t lastOfflineTime = prefs.LastOfflineTime();
    if (lastOfflineTime <= 0 || registry.ExpManager()->CurrentUserLevel() <= 3) return;

    std::int64_t maxTime = 0;
    try {
        maxTime = ConvertUtil::Str2Int(CSVManager::Instance().BaseConfigValue(BaseConfigKey::offline_max_time));
    } catch (const std::exception& error) {
        Debugger::LogError(std::string("offline earnings skipped: ") + error.what());
        return;
    }
    const std::int64_t interval = std::min(maxTime, TimeUtils::GetLocalTimeStamp(true) - lastOfflineTime);
    const OfflineRevenueCSVAutoModel* row = GetOfflineRevenue(interval);
    if (!row) return;

    registry.BoxManager()->PresentOfflineBox(row->offline_box_num);
    BigNumber reward;
    reward.SetNumber(registry.ProfitManager()->TotalProfit());
    reward.Times(static_cast<double>(interval)).Times(static_cast<double>(row->reward_multi));
    // The offline window opens here once windows exist, when the interval is at least
    // WINDOW_MIN_INTERVAL, the reward is above 0 and the window is not open yet: it gets an
    // OfflineModel of the interval and the reward and pays it itself. Until then every payout is
    // made at once, as short absences always are.
    registry.MoneyDataManager()->AddMoney(reward);
    prefs.SetLastOfflineTime(0);
}
