/*
 * Keeps a speed-up in two forms: a wall-clock end that is saved, and a count of seconds left that
 * a routine lowers. Construction resumes a saved run or ends an expired one, and adding time
 * either extends the run or starts a new one. Starting and stopping both tell the message
 * listeners and the profit total.
 */
#include "game/economy/SpeedUpManager.h"

#include "game/config/BaseConfigManager.h"
#include "game/core/dispatch/MainDispatcher.h"
#include "game/core/message/MessageManager.h"
#include "game/economy/ProfitManager.h"
#include "game/persistence/LocalPrefsManager.h"
#include "game/registry/InstanceManager.h"
#include "game/runtime/time/TimeUtils.h"

namespace {

// The constructor gets here too, so the registry must be able to hand out its ProfitManager, with
// the delegate set, by then.
void TellProfit(bool isSpeedUp) { InstanceManager::Instance().ProfitManager()->onSpeedUpStateChangedDelegate(isSpeedUp); }

}  // namespace

SpeedUpManager::SpeedUpManager() {
    speedUpPerTime = BaseConfigManager::Instance().SpeedUpOnce();
    speedUpEndTime = LocalPrefsManager::Instance().SpeedUpEndTime();
    if (speedUpEndTime > 0) {
        const std::int64_t now = TimeUtils::GetLocalTimeStamp(true);
        // With an end of 1000, a start at 940 resumes with 60 seconds, and a start at 1000 stops
        // the run.
        if (speedUpEndTime - now <= 0) {
            ChangeSpeedUpToStop();
        } else {
            speedUpRemainedTime = speedUpEndTime - now;
            TellProfit(true);
        }
    } else if (speedUpEndTime < 0) {
        // A damaged end reads as no speed-up.
        speedUpEndTime = 0;
        LocalPrefsManager::Instance().SetSpeedUpEndTime(0);
    }
    // Queued even when nothing is left; that routine ends at its first step.
    QueueCountdown();
}

// The counter is raised before it is passed on, so the new routine holds the current number and
// older ones no longer match.
void SpeedUpManager::QueueCountdown() { MainDispatcher::Enqueue(Countdown(++countdownGeneration)); }

engine::Routine SpeedUpManager::Countdown(std::uint64_t generation) {
    while (true) {
        co_await engine::WaitForSeconds{checkerTimer};
        // Tested after the wait, since the run may have been stopped or restarted meanwhile.
        if (generation != countdownGeneration || speedUpRemainedTime <= 0) co_return;
        --speedUpRemainedTime;
        // The last second posts the state change instead of OnSpeedUpTimeChanged.
        if (speedUpRemainedTime == 0) {
            ChangeSpeedUpToStop();
            co_return;
        }
        Message::MessageManager::Instance().SendMessage(Message::MessageName::OnSpeedUpTimeChanged);
    }
}

std::int64_t SpeedUpManager::AddSpeedUpTime() {
    auto& bus = Message::MessageManager::Instance();
    const std::int64_t now = TimeUtils::GetLocalTimeStamp(true);
    if (speedUpEndTime != 0 && speedUpEndTime <= now) {
        // The end passed while the game clock stood still (background, sleep, a stall): what is
        // left of that run is nothing, so this slice starts afresh.
        speedUpEndTime = 0;
        speedUpRemainedTime = 0;
    }
    if (speedUpEndTime != 0) {
        speedUpEndTime += speedUpPerTime;
        const auto maxAhead = static_cast<std::int64_t>(MaxSpeedUpTime());
        // With slices of 300 the limit is 1800: an end 1700 ahead grows to 2000 and is cut back to
        // 1800.
        if (speedUpEndTime - now > maxAhead) speedUpEndTime = now + maxAhead;
        // Taken from the wall clock again, which also corrects a countdown that fell behind. The
        // running routine carries on with the new value, so none is queued.
        speedUpRemainedTime = speedUpEndTime - now;
        bus.SendMessage(Message::MessageName::OnSpeedUpTimeChanged);
    } else {
        speedUpRemainedTime += speedUpPerTime;
        speedUpEndTime = now + speedUpPerTime;
        bus.SendMessage(Message::MessageName::OnSpeedUpStateChanged, {true});
        TellProfit(true);
        bus.SendMessage(Message::MessageName::OnSpeedUpTimeChanged);
        // After an expired run the old routine may still be waiting; the new generation retires
        // it.
        QueueCountdown();
    }
    LocalPrefsManager::Instance().SetSpeedUpEndTime(speedUpEndTime);
    return speedUpEndTime;
}

// Both values are cleared before anything is sent, so a listener that asks IsSpeedUp already gets
// false.
void SpeedUpManager::ChangeSpeedUpToStop() {
    speedUpEndTime = 0;
    // Left over seconds would be added to the next first slice and keep an old countdown alive.
    speedUpRemainedTime = 0;
    LocalPrefsManager::Instance().SetSpeedUpEndTime(0);
    Message::MessageManager::Instance().SendMessage(Message::MessageName::OnSpeedUpStateChanged, {false});
    TellProfit(false);
}
