/*
 * Judges whether a cash-out option can be taken, sends it to the server and books the approved
 * result. Send raises a shared flag that IsPending reads, and both answer callbacks lower it. An
 * approval then goes through ApplyApproved to the saved record and the balance before the caller's
 * callback runs.
 */
#include "game/cashout/RedeemHandler.h"

#include "game/analytics/AdjustHelper.h"
#include "game/core/Debugger.h"
#include "game/economy/CashDataManager.h"
#include "game/network/Client.h"
#include "game/persistence/LocalPrefsManager.h"
#include "game/registry/InstanceManager.h"

#include <algorithm>
#include <string>

RedeemCondition RedeemHandler::Check(const RedeemConfigCSVAutoModel& option, double balance, int maxFoodLevel) {
    RedeemCondition c;
    c.tokensReached = balance >= option.redeem_coins_num;
    const int minimum = option.redeem_food_level_limited;
    c.foodLevelReached = maxFoodLevel >= minimum;
    // The guard avoids dividing by a zero minimum; level 3 against a minimum of 12 gives 0.25, and
    // level 15 is clamped to 1.
    c.foodProgress = minimum > 0 ? std::clamp(static_cast<float>(maxFoodLevel) / static_cast<float>(minimum), 0.0f, 1.0f)
                                 : 1.0f;
    return c;
}

std::vector<int> RedeemHandler::Record() {
    const auto ids = LocalPrefsManager::Instance().RedeemRecord();
    return {ids.begin(), ids.end()};
}

bool RedeemHandler::IsRecorded(int redeemId) {
    const auto ids = Record();
    return std::find(ids.begin(), ids.end(), redeemId) != ids.end();
}

bool RedeemHandler::Send(const RedeemConfigCSVAutoModel& option, std::function<void()> onApproved) {
    if (IsPending()) return false;
    pending = std::make_shared<bool>(true);
    // The callbacks may run after the caller's option is gone, so they capture this copy.
    const RedeemConfigCSVAutoModel sent = option;
    auto finished = [flag = pending] { *flag = false; };
    Client::Redeem(
        sent.redeem_money_num, sent.redeem_coins_num, std::to_string(sent.redeem_id),
        [finished, sent, onApproved](const RequestOutput&) {
            // Lowered first, so onApproved may itself call Send.
            finished();
            ApplyApproved(sent);
            if (onApproved) onApproved();
        },
        [finished](const NetworkError&) { finished(); });
    // Reported on sending, whatever the answer turns out to be.
    AdjustHelper::Instance().TraceCashOut(sent.redeem_money_num);
    return true;
}

void RedeemHandler::ApplyApproved(const RedeemConfigCSVAutoModel& option) {
    if (option.RedeemGetLimited() && !IsRecorded(option.redeem_id)) {
        auto ids = LocalPrefsManager::Instance().RedeemRecord();
        ids.push_back(option.redeem_id);
        LocalPrefsManager::Instance().SetRedeemRecord(ids);
    }
    auto* cash = InstanceManager::Instance().CashDataManager();
    // A failed deduction is only logged; the id recorded above stays.
    if (!cash || !cash->MinusOwnedCash(option.redeem_coins_num)) {
        Debugger::LogError("an approved cash-out of " + std::to_string(option.redeem_coins_num) +
                           " tokens was not deducted");
    }
}
