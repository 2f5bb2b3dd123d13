/*
 * Flies a balloon at intervals and turns a tap on it into a reward dialog. Waking finds the object
 * and wires its button, and initialisation reads the configuration and may unlock at once. From
 * then on each update either moves the visible balloon or, when the interval is over, asks the
 * handler for a reward. The dialog's claim callback hides the balloon and restarts the interval.
 */
#include "game/features/balloon/BallonItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/widgets/UIButton.h"
#include "game/config/BaseConfigManager.h"
#include "game/config/CsvLoadError.h"
#include "game/core/Debugger.h"
#include "game/economy/ExpManager.h"
#include "game/features/reward/RewardModel.h"
#include "game/features/unlock/UnlockByLevelBtn.h"
#include "game/progress/TaskManager.h"
#include "game/registry/InstanceManager.h"
#include "game/ui/facade/GameUIUtils.h"

#include <cmath>
#include <numbers>

using Message::MessageName;

namespace {

// Without a registry or an ExpManager the player counts as level 1, so the component can still
// run.
int PlayerLevel() {
    if (!InstanceManager::HasInstance() || !InstanceManager::Instance().ExpManager()) return 1;
    return InstanceManager::Instance().ExpManager()->CurrentUserLevel();
}

}  // namespace

void BallonItem::OnComponentAwake() {
    ballon = gameObject().FindInChildren(_Ballon);
    if (!ballon) {
        Debugger::LogError("BallonItem has no '" + _Ballon + "' object");
        return;
    }
    if (auto* button = ballon->GetComponent<engine::UIButton>()) {
        // A weak reference, so a click that comes after this component is gone does nothing.
        engine::WeakRef<BallonItem> self(this);
        button->onClick.push_back([self] {
            if (BallonItem* item = self.get()) item->OnBallonClick();
        });
    }
}

void BallonItem::OnComponentInit() {
    handler = std::make_unique<BalloHandler>();
    try {
        auto& config = BaseConfigManager::Instance();
        interval = config.BallonCd();
        unlockLevel = config.BallonUnlockLevel();
        // Set last, so it stays false if either value fails to load. The level alone could not
        // tell: 0 is also what a failed load leaves behind.
        levelKnown = true;
    } catch (const CsvLoadError& error) {
        Debugger::LogError(std::string("balloons stay off: ") + error.what());
        unlockLevel = 0;
    }
    if (ballon) ballon->SetActive(false);
    // Tested here as well as on the message, because a player already past the level may not cause
    // a level change for a long time.
    if (levelKnown && UnlockByLevelBtn::OpensAtLevel(unlockLevel, PlayerLevel())) Unlock();
}

void BallonItem::Unlock() {
    isUnlocked = true;
    // The first balloon also waits a full interval: unlocked at 100 with an interval of 60, it is
    // due at 160.
    lastBallonTime = engine::Time::time();
}

std::vector<MessageName>& BallonItem::AddMessage() {
    messageList = {MessageName::OnUserLevelChanged};
    return messageList;
}

void BallonItem::HandleMessage(const Message::MessageBody& message) {
    // Unlocking happens once; later level changes are ignored.
    if (message.name != MessageName::OnUserLevelChanged || isUnlocked) return;
    if (levelKnown && UnlockByLevelBtn::OpensAtLevel(unlockLevel, PlayerLevel())) Unlock();
}

bool BallonItem::IsShown() const { return ballon && ballon->activeSelf(); }

engine::Vector3 BallonItem::FlightPoint(double seconds) const {
    // A sweep from side to side (a sine, so it slows at the ends) and a quicker, small bob.
    const double sweep = SweepSeconds > 0 ? SweepSeconds : 1;
    // With HalfWidth 300 and SweepSeconds 12, x is 0 at the start, 300 after 6 seconds, 0 after 12
    // and -300 after 18, so one crossing takes 12 seconds and the whole cycle 24.
    const double x = HalfWidth * std::sin(seconds * std::numbers::pi / sweep);
    // The bob repeats every 2.5 seconds, whatever the sweep.
    const double y = BobHeight * std::sin(seconds * 2.0 * std::numbers::pi / 2.5);
    return {static_cast<float>(x), static_cast<float>(y), 0};
}

void BallonItem::OnComponentUpdate() {
    if (!ballon || !isUnlocked) return;
    const double now = engine::Time::time();
    if (IsShown()) {
        ballon->transform().localPosition = FlightPoint(now - shownAt);
        // No reward is drawn while a balloon is up, so the one on show keeps its reward.
        return;
    }
    if (now - lastBallonTime < interval) return;
    // Set before the draw: if the handler has no reward, the next try comes a full interval later,
    // not in the next frame.
    lastBallonTime = now;
    currentReward = handler->GetBallonRewardInfo();
    if (currentReward) Show();
}

void BallonItem::Show() {
    shownAt = engine::Time::time();
    // Placed before it is activated, so it does not appear for a moment where the last flight
    // ended.
    ballon->transform().localPosition = FlightPoint(0);
    ballon->SetActive(true);
}

void BallonItem::OnBallonClick() {
    // currentReward is kept after the dialog opens, so a balloon left unclaimed can be tapped
    // again for the same reward.
    if (!currentReward || !IsShown()) return;
    auto model = std::make_shared<RewardModel>(RewardFrom::Ballon, currentReward->BallonRewardType, false);
    model->RewardNum = currentReward->BallonRewardNum;
    model->IsNeedVideoClaim = currentReward->WatchVideoClaim;
    model->RewardId = currentReward->RewardId;
    engine::WeakRef<BallonItem> self(this);
    // The dialog's model may outlive this component, hence another weak reference.
    model->ClaimRewardDone = [self] {
        if (BallonItem* item = self.get()) item->OnRewardClaimed();
    };
    GameUIUtils::ShowWindow(WindowID::RewardView, std::move(model));
}

void BallonItem::OnRewardClaimed() {
    // The interval counts from the claim, not from when the balloon came up.
    lastBallonTime = engine::Time::time();
    if (ballon) ballon->SetActive(false);
    currentReward.reset();
    if (handler) handler->ClearReward();
    if (InstanceManager::HasInstance()) {
        if (TaskManager* tasks = InstanceManager::Instance().TaskManager()) tasks->OnBallonRewarded();
    }
}
