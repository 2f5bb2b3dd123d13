/*
 * Counts the mysterious-box openings that are left, asks the server for the reward of one, and
 * pays rewards out. The constructor applies a change of day first and then derives the openings
 * left from the saved count. RequestReward lets one request run at a time; a readable answer goes
 * to the caller and then to OnReward, which books the opening and runs the stored callback. Paying
 * is a separate step: nothing is credited until Grant is called with the reward.
 */
#include "game/cashout/MysteriousHandler.h"

#include "engine/core/WallClock.h"
#include "game/ads/IntersAdsManager.h"
#include "game/analytics/UmengHelper.h"
#include "game/config/BaseConfigManager.h"
#include "game/config/CSVManager.h"
#include "game/config/CsvLoadError.h"
#include "game/core/Debugger.h"
#include "game/core/Singleton.h"
#include "game/core/utils/ConvertUtil.h"
#include "game/core/utils/PayoutScope.h"
#include "game/economy/CashDataManager.h"
#include "game/economy/MoneyDataManager.h"
#include "game/economy/ProfitManager.h"
#include "game/network/Client.h"
#include "game/persistence/LocalPrefsManager.h"
#include "game/registry/InstanceManager.h"
#include "game/runtime/time/TimeUtils.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <exception>

namespace {

// Shared with the answer's callbacks, so that an answer after a reset touches nothing new.
struct BoxRequestState : Singleton<BoxRequestState> {
    // Each request makes its own flag and puts it here, so a late answer lowers the flag it was
    // sent with and not that of a newer request.
    std::shared_ptr<bool> pending;
};

}  // namespace

MysteriousHandler::MysteriousHandler() {
    // Must come before the count is read below, since it may set the saved count back to 0. With a
    // maximum of 10 and 3 saved openings, 7 remain.
    DailyReset();
    try {
        rewardList = CSVManager::Instance().MysteriousBoxModels();
    } catch (const CsvLoadError&) {
        // Logged by the table reader; the window lists nothing.
    }
    remainingTimes = BaseConfigManager::Instance().MysteriousBoxMaxTimes() - LocalPrefsManager::Instance().MysteriousBoxTimes();
}

void MysteriousHandler::DailyReset() {
    auto& prefs = LocalPrefsManager::Instance();
    const std::int64_t now = TimeUtils::GetUTCTimeStamp(true);
    const std::int64_t saved = prefs.LastResetSpecialRewardTime();
    // No day has been saved yet: today becomes the starting point and the count stays as it is.
    if (saved == 0) {
        prefs.SetLastResetSpecialRewardTime(now);
        return;
    }
    const engine::CivilDateTime today = engine::CivilFromSeconds(now);
    const engine::CivilDateTime last = engine::CivilFromSeconds(saved);
    // The year is compared first because dayOfYear starts again: day 1 of a new year follows day
    // 365 of the old one. The same day, or an earlier one, changes nothing.
    if (today.year > last.year || (today.year == last.year && today.dayOfYear > last.dayOfYear)) {
        prefs.SetLastResetSpecialRewardTime(now);
        prefs.SetMysteriousBoxTimes(0);
    }
}

// Gives the local hour at which it is 00:00 UTC. An offset of 28800 s gives 8, and -18000 s gives
// 24 - 5 = 19. Offset 0 gives 24, which the remainder turns into 0.
int MysteriousHandler::ResetHour(std::int32_t utcOffsetSeconds) {
    const int z = utcOffsetSeconds / 3600;
    const int h = z <= 0 ? 24 - std::abs(z) : std::abs(z);
    return h % 24;
}

std::string MysteriousHandler::ResetTimeText(std::int32_t utcOffsetSeconds) {
    return fmt::format("{:02}:{:02}", ResetHour(utcOffsetSeconds), 0);
}

bool MysteriousHandler::IsVideoOpening() const {
    // The configured numbers are matched against the openings left, not those used: a list of 5
    // and 2 asks for a video when 5 or 2 remain.
    const auto& counts = BaseConfigManager::Instance().MysteriousBoxVideoTimes();
    return std::find(counts.begin(), counts.end(), remainingTimes) != counts.end();
}

bool MysteriousHandler::IsPending() {
    // The state is a singleton, so a newly made handler also sees a request that an earlier one
    // still has running. Before the first request the pointer is null, which counts as not
    // pending.
    const auto& pending = BoxRequestState::Instance().pending;
    return pending && *pending;
}

// Returns false without sending anything or calling any callback when no opening is left or a
// request is running. The handler must be owned by a shared_ptr, or shared_from_this throws.
bool MysteriousHandler::RequestReward(std::function<void()> onDone, RewardShown onReward,
                                      std::function<void()> onFail) {
    if (!HasOpenings() || IsPending()) return false;
    auto flag = std::make_shared<bool>(true);
    BoxRequestState::Instance().pending = flag;
    callback = std::move(onDone);
    // The handler lives until the answer, even when its window has gone.
    auto self = shared_from_this();
    Client::GetSpecialReward(
        [self, flag, onReward, onFail](const SpecialRewardRequestOutput& output) {
            *flag = false;
            auto reward = std::make_shared<MysteriousBoxRewardModel>();
            try {
                reward->RewardId = ConvertUtil::Str2Int(output.data.special_reward_id);
                // The cast does not check the range: a number of no known kind passes here and is
                // turned down only in Grant.
                reward->RewardType = static_cast<::RewardType>(ConvertUtil::Str2Int(output.data.special_reward_type));
            } catch (const std::exception&) {
                // An id or kind that is not a number: the answer is unusable, so nothing is counted.
                Debugger::LogError("mysterious box: the server's reward has no readable id or kind");
                // Dropped without being called, because onDone stands for a counted opening; the
                // caller hears of the failure through onFail.
                self->callback = nullptr;
                if (onFail) onFail();
                return;
            }
            reward->RewardNum = output.data.special_reward_num;
            // Runs before the opening is booked, so onReward still sees the old number of openings
            // left, while onDone sees the new one.
            if (onReward) onReward(reward);
            self->OnReward(reward);
        },
        [self, flag, onFail](const NetworkError&) {
            *flag = false;
            self->callback = nullptr;
            if (onFail) onFail();
        });
    return true;
}

void MysteriousHandler::OnReward(const std::shared_ptr<MysteriousBoxRewardModel>&) {
    remainingTimes -= 1;
    auto& prefs = LocalPrefsManager::Instance();
    // The saved count rises as remainingTimes falls, so a handler made later the same day arrives
    // at the same number.
    prefs.SetMysteriousBoxTimes(prefs.MysteriousBoxTimes() + 1);
    if (remainingTimes == 0) UmengHelper::ReportMysteriousBoxCompleteAll();
    // Taken out before the call so that done may start the next request, which stores its own
    // callback; clearing the field afterwards would wipe that one.
    auto done = std::move(callback);
    callback = nullptr;
    if (done) done();
}

// Pays the amount as seconds of the current total profit: 600 at 50 coins per second gives 30000.
BigNumber MysteriousHandler::TimeRewardCoins(double amount) {
    auto* profit = InstanceManager::Instance().ProfitManager();
    BigNumber coins = profit ? profit->TotalProfit() : BigNumber{};
    coins.Times(amount);
    return coins;
}

// Cuts the fraction off toward zero, so 12.9 pays 12.
double MysteriousHandler::CashRewardAmount(double amount) { return std::trunc(amount); }

::RewardType MysteriousHandler::Grant(const MysteriousBoxRewardModel& reward) {
    InstanceManager& managers = InstanceManager::Instance();
    // Needs its name: an unnamed temporary would end on this line, while this one lasts through
    // the payments in the switch.
    const PayoutScope payout("mysterious");
    switch (reward.RewardType) {
        case ::RewardType::TimeInstantMoney:
            if (auto* money = managers.MoneyDataManager()) money->AddMoney(TimeRewardCoins(reward.RewardNum));
            return reward.RewardType;
        case ::RewardType::Cash:
            if (auto* cash = managers.CashDataManager()) cash->AddOwnedCash(CashRewardAmount(reward.RewardNum), "");
            // Counted as a claim without a video even when the opening was paid by one.
            IntersAdsManager::Instance().AddCount();
            return reward.RewardType;
        case ::RewardType::AmazonCard:
            // The server records the gift card with the player's e-mail; nothing is granted here.
            return reward.RewardType;
        // Null tells the caller that nothing was granted; the handled kinds return themselves.
        default:
            Debugger::LogError("mysterious box: a reward of kind " +
                               std::to_string(static_cast<int>(reward.RewardType)) + " cannot be granted");
            return ::RewardType::Null;
    }
}
