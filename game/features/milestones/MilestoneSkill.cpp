/*
 * Tells the bot when a milestone can be claimed and makes the claim for it. WaitingClaim works
 * from the table and the manager alone and names the button to press; WorkWindow then taps the
 * receive button in the open window. Both use the number of claims made so far as the index of the
 * next milestone.
 */
#include "game/features/milestones/MilestoneSkill.h"

#include "engine/core/GameObject.h"
#include "game/config/AutoCsvReaderManager.h"
#include "game/config/CsvLoadError.h"
#include "game/features/bot/BotReach.h"
#include "game/features/milestones/MilestoneItemView.h"
#include "game/features/milestones/MilestoneView.h"
#include "game/progress/MilestoneManager.h"
#include "game/registry/InstanceManager.h"

#include <algorithm>
#include <vector>

const char* MilestoneSkill::WaitingClaim(UIWindowBase&) {
    // The earliest milestone not yet claimed has been reached.
    MilestoneManager* milestones = InstanceManager::Instance().MilestoneManager();
    std::vector<MilestoneCSVAutoModel> rows;
    try {
        rows = AutoCsvReaderManager::Instance().MilestoneCSVAutoModelList();
    } catch (const CsvLoadError&) {
    }
    // The claim count is an index into rows ordered by level, the same order MilestoneView uses.
    // With 2 claims made, rows[2], the third lowest, is next.
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.food_level < b.food_level; });
    // Without a manager next equals the row count, so the range test below fails before the
    // manager is dereferenced. An unreadable table leaves no rows and ends the same way, as does
    // having claimed everything.
    const int next = milestones ? milestones->CurrentReceiveCount() : static_cast<int>(rows.size());
    const bool waits = next < static_cast<int>(rows.size()) &&
                       milestones->GetMilestoneItemStatus(rows[static_cast<std::size_t>(next)], next) == MilestoneItemStatus::WaitReceive;
    return waits ? "MilestonBtn" : nullptr;
}

BotMove MilestoneSkill::WorkWindow(UIWindowBase& window, BotContext& bot) {
    auto* view = window.ID() == WindowID::MilestoneView ? dynamic_cast<MilestoneView*>(&window) : nullptr;
    MilestoneManager* milestones = InstanceManager::Instance().MilestoneManager();
    if (!view || !milestones || !window.gameObject().activeInHierarchy()) return BotMove::Pass();
    // Claims go in level order: only the earliest claimable row takes one.
    MilestoneItemView* item = view->Item(milestones->CurrentReceiveCount());
    // Past the last milestone there is no such row, or only a hidden one that was not filled for a
    // claim.
    if (!item || item->Status() != MilestoneItemStatus::WaitReceive) return BotMove::Pass();
    engine::GameObject* receive = item->gameObject().FindInChildren(MilestoneItemView::RECEIVE_BTN);
    if (!receive || !receive->activeInHierarchy()) return BotMove::Pass();
    auto point = BotReach::TouchPoint(*receive);
    if (!point) return BotMove::Pass();
    // Counted only once there is a point to tap, so the tally follows taps, not payouts.
    ++bot.tally.milestoneClaims;
    return BotMove::Tap(*point);
}
