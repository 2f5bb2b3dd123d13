#include "game/app/boot/FeatureList.h"

#include "game/features/balloon/BalloonFeature.h"
#include "game/features/board/BoardFeature.h"
#include "game/features/checkin/CheckInFeature.h"
#include "game/features/guide/GuideFeature.h"
#include "game/features/invest/InvestFeature.h"
#include "game/features/levelup/LevelUpFeature.h"
#include "game/features/milestones/MilestoneFeature.h"
#include "game/features/mysterious/MysteriousFeature.h"
#include "game/features/offline/OfflineFeature.h"
#include "game/features/redeem/RedeemFeature.h"
#include "game/features/reward/RewardFeature.h"
#include "game/features/shop/ShopFeature.h"
#include "game/features/speedup/SpeedUpFeature.h"
#include "game/features/tasks/TaskFeature.h"
#include "game/features/turntable/TurnTableFeature.h"
#include "game/features/unlockfood/UnlockFoodFeature.h"

namespace {

// One line per feature. The name is the one its template nodes carry ({ "feature": "invest" }).
constexpr Feature kFeatures[] = {
    {"board", RegisterBoardFeature},            // the bot's play on the board
    {"reward", RegisterRewardFeature},          // the reward dialog
    {"balloon", RegisterBalloonFeature},        // the balloon above the board
    {"turntable", RegisterTurnTableFeature},    // the lucky wheel, its help window and its button
    {"checkin", RegisterCheckInFeature},        // the check-in window and the bonus button
    {"invest", RegisterInvestFeature},          // the invest window, its rows and its button
    {"tasks", RegisterTaskFeature},             // the task window, its rows and the task button
    {"milestones", RegisterMilestoneFeature},   // the milestone window, its rows and its button
    {"shop", RegisterShopFeature},              // the food shop, its recycled rows and its button
    {"speedup", RegisterSpeedUpFeature},        // the speed-up window and its button
    {"offline", RegisterOfflineFeature},        // the offline earnings window
    {"levelup", RegisterLevelUpFeature},        // the level-up window
    {"unlockfood", RegisterUnlockFoodFeature},  // the window of a newly unlocked dish
    {"guide", RegisterGuideFeature},            // the first-run guide window
    {"redeem", RegisterRedeemFeature},          // the cash-out window, its options and the e-mail window
    {"mysterious", RegisterMysteriousFeature},  // the mysterious box, its reward window and the reel
};

}  // namespace

std::span<const Feature> GameFeatures() { return kFeatures; }

std::vector<Feature> GameFeaturesWithout(std::string_view name) {
    std::vector<Feature> features;
    for (const Feature& feature : kFeatures) {
        if (name != feature.name) features.push_back(feature);
    }
    return features;
}
