/*
 * Shows one milestone row and handles its claim. The window calls Fill on each refresh with the
 * table row and its status; Fill hooks up the button the first time and then sets every part from
 * the status. A tap goes through OnReceive, which asks canReceive, tells MilestoneManager and
 * opens the reward dialog.
 */
#include "game/features/milestones/MilestoneItemView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/widgets/UIButton.h"
#include "game/board/FoodDataManager.h"
#include "game/core/types/RewardType.h"
#include "game/features/reward/RewardModel.h"
#include "game/features/reward/RewardText.h"
#include "game/progress/MilestoneManager.h"
#include "game/registry/InstanceManager.h"
#include "game/ui/base/TemplateRefs.h"
#include "game/ui/facade/GameUIUtils.h"
#include "game/ui/localization/TableText.h"

#include <memory>

namespace {

constexpr const char* kGray = "Custom/Gray";

void SetActive(engine::GameObject& row, const char* name, bool active) {
    if (engine::GameObject* object = row.FindInChildren(name)) object->SetActive(active);
}

}  // namespace

void MilestoneItemView::Bind() {
    // Fill runs many times on the same row, and the handler is appended rather than replaced.
    // Without this flag one tap would call OnReceive once per refresh.
    if (bound) return;
    bound = true;
    engine::GameObject* button = gameObject().FindInChildren(RECEIVE_BTN);
    auto* click = button ? button->GetComponent<engine::UIButton>() : nullptr;
    if (!click) return;
    engine::WeakRef<MilestoneItemView> self(this);
    click->onClick.push_back([self] {
        if (MilestoneItemView* item = self.get()) item->OnReceive();
    });
}

void MilestoneItemView::Fill(const MilestoneCSVAutoModel& milestone, MilestoneItemStatus itemStatus) {
    Bind();
    row = milestone;
    status = itemStatus;
    engine::GameObject& object = gameObject();
    const FoodDataManager* food = InstanceManager::HasInstance() ? InstanceManager::Instance().FoodDataManager() : nullptr;
    const FoodInfoCSVAutoModel* info = food ? food->FoodInfo(row.food_level) : nullptr;
    if (auto* title = FindPartIn<engine::UILabel>(object, TITLE_LABEL)) {
        // Without food data the title is cleared, so no name from an earlier fill remains.
        if (info) TableText::Set(*title, "FoodInfo", "food_name", info->food_level, info->food_name);
        else title->text.clear();
    }
    if (static_cast<RewardType>(row.reward_type) == RewardType::Cash) {
        if (auto* icon = FindPartIn<engine::UISprite>(object, REWARD_ICON)) icon->spriteName = CASH_ICON;
    }
    if (auto* amount = FindPartIn<engine::UILabel>(object, REWARD_LABEL)) amount->text = RewardText::PlainDecimal(row.reward_number);
    auto* dish = FindPartIn<engine::UISprite>(object, FOOD_ICON);
    if (dish) {
        dish->spriteName = std::to_string(row.food_level);
        // The empty string takes the grey off again, which matters because the same row object is
        // refilled with other states.
        dish->material = status == MilestoneItemStatus::Received ? kGray : "";
    }
    SetActive(object, PROGRESS_MARK, status == MilestoneItemStatus::UnComplete);
    if (auto* mark = FindPartIn<engine::UISprite>(object, PROGRESS_MARK)) mark->material = kGray;
    SetActive(object, RECEIVE_BTN, status == MilestoneItemStatus::WaitReceive);
    SetActive(object, RECEIVED_MARK, status == MilestoneItemStatus::Received);
}

// The order matters: everything that can refuse the claim comes before the first change, so a
// refused row stays claimable.
void MilestoneItemView::OnReceive() {
    if (status != MilestoneItemStatus::WaitReceive) return;
    // An unset canReceive allows the claim.
    if (canReceive && !canReceive(*this)) return;
    MilestoneManager* milestones = InstanceManager::HasInstance() ? InstanceManager::Instance().MilestoneManager() : nullptr;
    if (!milestones) return;
    // Changed at once, so a second tap stops at the first check and cannot count or pay again.
    status = MilestoneItemStatus::Received;
    SetActive(gameObject(), RECEIVE_BTN, false);
    // Counted before the dialog opens: the dialog only pays.
    milestones->ReceivedReward();
    auto model = std::make_shared<RewardModel>(RewardFrom::CheckIn, static_cast<RewardType>(row.reward_type), false);
    model->RewardNum = row.reward_number;
    model->RewardId = "1";
    GameUIUtils::ShowWindow(WindowID::RewardView, std::move(model));
}
