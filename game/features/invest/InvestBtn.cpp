/*
 * Adds an investor label and a red point to the level-locked button. Both need the unlock, and
 * OnInvestStateChange has them worked out again.
 */
#include "game/features/invest/InvestBtn.h"

#include "engine/core/GameObject.h"
#include "game/features/checkin/OnlineHelper.h"

using Message::MessageName;

void InvestBtn::OnComponentAwake() {
    UnlockByLevelBtn::OnComponentAwake();
    investorLabel = gameObject().FindInChildren(_InvestorLabel);
    redPoint = gameObject().FindInChildren(_RedPoint);
    // Hidden until RefreshFeature has decided, whatever the template shows.
    if (redPoint) redPoint->SetActive(false);
}

void InvestBtn::AddFeatureMessages(std::vector<MessageName>& names) { names.push_back(MessageName::OnInvestStateChange); }

void InvestBtn::HandleFeatureMessage(const Message::MessageBody& message) {
    if (message.name == MessageName::OnInvestStateChange) RefreshFeature();
}

void InvestBtn::RefreshFeature() {
    if (investorLabel) investorLabel->SetActive(isUnlocked);
    // The instance check comes before the call, so without a helper the point stays off.
    if (redPoint) redPoint->SetActive(isUnlocked && OnlineHelper::HasInstance() && OnlineHelper::Instance().IsInvestDoneWaiting());
}
