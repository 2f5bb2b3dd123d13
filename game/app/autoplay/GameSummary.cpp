/*
 * Collects the state of a run into one JSON object. MarkRunStart stores the clock and two lifetime
 * counters in a file-level record, and Build later subtracts them from fresh readings to get this
 * run's share. Live values come from the managers when they are ready, the rest from the saved
 * preferences.
 */
#include "game/app/autoplay/GameSummary.h"

#include "engine/core/Time.h"
#include "game/app/autoplay/AutoplayBot.h"
#include "game/board/FoodDataManager.h"
#include "game/economy/ExpManager.h"
#include "game/economy/MoneyDataManager.h"
#include "game/economy/ProfitManager.h"
#include "game/persistence/LocalPrefsManager.h"
#include "game/registry/InstanceManager.h"

namespace {

struct RunStart {
    double gameTime = 0;
    long long merges = 0;
    long long purchases = 0;
};
// Until MarkRunStart is called the zeros stand, and the run's merges and purchases equal the
// lifetime totals.
RunStart runStart;

long long Purchases() {
    long long total = 0;
    // The record holds one count per dish level; the level itself plays no part in the sum.
    for (const auto& [level, count] : LocalPrefsManager::Instance().FoodTradeRecord()) total += count;
    return total;
}

long long Merges() { return LocalPrefsManager::Instance().TotalMergeTimes(); }

}  // namespace

void GameSummary::MarkRunStart() {
    runStart.gameTime = engine::Time::time();
    runStart.merges = Merges();
    runStart.purchases = Purchases();
}

nlohmann::ordered_json GameSummary::Build() {
    nlohmann::ordered_json out;
    out["gameSeconds"] = engine::Time::time() - runStart.gameTime;
    // HasInstance is asked first so that a summary made without a registry does not reach for one.
    // Until its init is done, coins, profitPerSec and boardHighestLevel are left out rather than
    // written as zero.
    const InstanceManager* registry = InstanceManager::HasInstance() ? &InstanceManager::Instance() : nullptr;
    if (registry && registry->isInitDone()) {
        BigNumber coins = registry->MoneyDataManager()->CurrentMoney();
        BigNumber profit = registry->ProfitManager()->TotalProfit();
        out["coins"] = coins.ToString();
        out["profitPerSec"] = profit.ToString();
        out["boardHighestLevel"] = registry->FoodDataManager()->GetFoodMaxLevel();
        out["playerLevel"] = registry->ExpManager()->CurrentUserLevel();
    }
    out["highestDishLevel"] = LocalPrefsManager::Instance().MaxFoodLevel();
    // The saved level stands in when the managers gave none, so playerLevel is present either way.
    if (!out.contains("playerLevel")) out["playerLevel"] = LocalPrefsManager::Instance().UserLevel();
    // Read once, so the run's share and the total agree: 120 merges at the start and 150 now give
    // merges 30 and totalMerges 150.
    const long long merges = Merges(), purchases = Purchases();
    out["merges"] = merges - runStart.merges;
    out["purchases"] = purchases - runStart.purchases;
    out["totalMerges"] = merges;
    out["totalPurchases"] = purchases;
    // What has been claimed so far (today's challenges, every achievement and milestone).
    auto& prefs = LocalPrefsManager::Instance();
    out["challengesClaimedToday"] = prefs.DailyChallengeReceiveRecord().size();
    out["achievementsClaimed"] = prefs.AchievementCompleteRecord().size();
    out["milestonesClaimed"] = prefs.MILESTONE_RECEIVED_COUNT();
    // Without a current bot the "autoplay" key is absent, so a reader must not count on it.
    if (const AutoplayBot* bot = AutoplayBot::Current()) {
        const AutoplayBot::Tally& t = bot->tally();
        out["autoplay"] = {{"quickBuyTaps", t.quickBuyTaps}, {"mergeDrags", t.mergeDrags}, {"trashDrags", t.trashDrags},
                           {"boxTaps", t.boxTaps},           {"pieceTaps", t.pieceTaps},   {"dialogTaps", t.dialogTaps},
                           {"balloonTaps", t.balloonTaps},   {"wheelSpins", t.wheelSpins}, {"investStarts", t.investStarts},
                           {"investClaims", t.investClaims},
                           {"taskClaims", t.taskClaims},     {"milestoneClaims", t.milestoneClaims}, {"shopBuys", t.shopBuys}};
    }
    return out;
}
