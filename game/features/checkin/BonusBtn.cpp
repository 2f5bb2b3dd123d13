/*
 * Shows a red point while either of two flags is set, one for the check-in and one for online
 * rewards. OnlineHelper supplies their first values on awake; afterwards each message changes its
 * own flag and the red point is redrawn.
 */
#include "game/features/checkin/BonusBtn.h"

#include "engine/core/GameObject.h"
#include "engine/ui/widgets/UIButton.h"
#include "game/features/checkin/OnlineHelper.h"
#include "game/ui/facade/GameUIUtils.h"

using Message::MessageName;

void BonusBtn::OnComponentAwake() {
    OnlineHelper& helper = OnlineHelper::Instance();
    isCheckInEnable = helper.IsCheckInEnable();
    isOnlineReceivable = !helper.OnlineCanReceiveList().empty();
    UpdateRedPoint();
}

void BonusBtn::OnComponentInit() {
    auto* button = gameObject().GetComponent<engine::UIButton>();
    if (!button) return;
    button->onClick.push_back([] { GameUIUtils::ShowWindow(WindowID::CheckInView); });
}

std::vector<MessageName>& BonusBtn::AddMessage() {
    messageList.push_back(MessageName::OnOnlineStateChange);
    messageList.push_back(MessageName::OnCheckInRewarded);
    return messageList;
}

void BonusBtn::HandleMessage(const Message::MessageBody& message) {
    if (message.name == MessageName::OnOnlineStateChange) {
        // OnlineHelper sends true when a first reward starts waiting and false when the last is
        // claimed. Without an argument the flag stays as it was.
        if (message.Count() > 0) isOnlineReceivable = message.Get<bool>(0);
    } else if (message.name == MessageName::OnCheckInRewarded) {
        isCheckInEnable = false;
    }
    UpdateRedPoint();
}

void BonusBtn::UpdateRedPoint() {
    if (_RedPoint) _RedPoint->SetActive(IsRedPointShown());
}
