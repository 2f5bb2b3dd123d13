/*
 * Derives a milestone's status from the claimed count, which Init caches here and each claim
 * saves.
 */
#include "game/progress/MilestoneManager.h"

#include "game/board/FoodDataManager.h"
#include "game/core/message/MessageManager.h"
#include "game/persistence/LocalPrefsManager.h"
#include "game/registry/InstanceManager.h"

void MilestoneManager::Init() { currentReceiveCount = LocalPrefsManager::Instance().MILESTONE_RECEIVED_COUNT(); }

MilestoneItemStatus MilestoneManager::GetMilestoneItemStatus(const MilestoneCSVAutoModel& row, int index) const {
    if (InstanceManager::Instance().FoodDataManager()->GetFoodMaxLevel() < row.food_level) return MilestoneItemStatus::UnComplete;
    // Claims are counted, not listed, so they run in row order: with a count of 2, indexes 0 and 1
    // are received and index 2 waits.
    return currentReceiveCount < index + 1 ? MilestoneItemStatus::WaitReceive : MilestoneItemStatus::Received;
}

void MilestoneManager::ReceivedReward() {
    auto& prefs = LocalPrefsManager::Instance();
    prefs.SetMILESTONE_RECEIVED_COUNT(++currentReceiveCount);
    Message::MessageManager::Instance().SendMessage(Message::MessageName::MilestoneReceiveAction);
}
