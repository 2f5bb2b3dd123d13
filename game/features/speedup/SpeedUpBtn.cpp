/*
 * Adds the running display and the red point to the level-locked button. OnComponentAwake looks
 * the parts up once; RefreshFeature redraws them all from the current state, while messages update
 * only what they concern. Parts missing from the template stay null and are skipped.
 */
#include "game/features/speedup/SpeedUpBtn.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UILabel.h"
#include "game/economy/SpeedUpManager.h"
#include "game/persistence/LocalPrefsManager.h"
#include "game/registry/InstanceManager.h"
#include "game/runtime/time/TimeUtils.h"

using engine::GameObject;
using Message::MessageName;

namespace {

// Returns 0 when the registry or manager is absent, which draws the button as idle.
std::int64_t RemainingSeconds() {
    if (!InstanceManager::HasInstance() || !InstanceManager::Instance().SpeedUpManager()) return 0;
    return InstanceManager::Instance().SpeedUpManager()->SpeedUpRemainedTime();
}

}  // namespace

void SpeedUpBtn::OnComponentAwake() {
    UnlockByLevelBtn::OnComponentAwake();
    runningBg = gameObject().FindInChildren(_RunningBg);
    runningAnim = gameObject().FindInChildren(_RunningAnim);
    if (GameObject* found = gameObject().FindInChildren(_TimeLabel)) timeLabel = found->GetComponent<engine::UILabel>();
    redPoint = gameObject().FindInChildren(_RedPoint);
    // Hidden until ShowRedPoint has checked both the unlock and the free speed-up.
    if (redPoint) redPoint->SetActive(false);
}

void SpeedUpBtn::AddFeatureMessages(std::vector<MessageName>& names) {
    names.push_back(MessageName::OnSpeedUpStateChanged);
    names.push_back(MessageName::OnSpeedUpTimeChanged);
}

void SpeedUpBtn::RefreshFeature() {
    ShowRunning(isUnlocked && RemainingSeconds() > 0);
    ShowTime();
    ShowRedPoint();
}

void SpeedUpBtn::HandleFeatureMessage(const Message::MessageBody& message) {
    // A locked button ignores speed-up messages; RefreshFeature applies the same condition.
    if (!isUnlocked) return;
    if (message.name == MessageName::OnSpeedUpStateChanged) {
        // The first message value is the new state; a message without values counts as stopped.
        ShowRunning(message.Count() > 0 && message.Get<bool>(0));
        ShowTime();
        ShowRedPoint();
    } else if (message.name == MessageName::OnSpeedUpTimeChanged) {
        ShowTime();
        // A free slice taken while a speed-up already runs changes no state: look again here.
        ShowRedPoint();
    }
}

void SpeedUpBtn::ShowRunning(bool running) {
    if (runningBg) runningBg->SetActive(running);
    if (runningAnim) runningAnim->SetActive(running);
    if (timeLabel) timeLabel->gameObject().SetActive(running);
}

void SpeedUpBtn::ShowTime() {
    if (timeLabel) timeLabel->text = TimeUtils::GetTimeHour(RemainingSeconds());
}

void SpeedUpBtn::ShowRedPoint() {
    if (redPoint) redPoint->SetActive(isUnlocked && LocalPrefsManager::Instance().SpeedUpIsFree());
}
