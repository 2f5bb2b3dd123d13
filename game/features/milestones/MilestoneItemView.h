#pragma once
// One row of the milestone window: the dish of the milestone's level with its name, the reward,
// and the row's state: in progress (a grey mark), claimable (a receive button) or received (a
// received mark, the dish grey). Receive counts the claim first and then pays through the reward
// dialog.
//
// Object names under the row: "TitleLabel", "FoodIcon", "RewardIcon", "RewardLabel",
// "ProgressMark", "ReceiveBtn", "ReceivedMark".
#include "engine/core/Component.h"
#include "game/config/tables/MilestoneCSVAutoModel.h"
#include "game/progress/MilestoneItemStatus.h"

#include <functional>

class MilestoneItemView : public engine::Component {
public:
    static constexpr const char* TITLE_LABEL = "TitleLabel";
    static constexpr const char* FOOD_ICON = "FoodIcon";
    static constexpr const char* REWARD_ICON = "RewardIcon";
    static constexpr const char* REWARD_LABEL = "RewardLabel";
    // A milestone pays cash: the cash picture beside its amount (the button's too).
    static constexpr const char* CASH_ICON = "CashIcon";
    static constexpr const char* PROGRESS_MARK = "ProgressMark";
    static constexpr const char* RECEIVE_BTN = "ReceiveBtn";
    // The claim button's words ("Not yet" while an earlier row waits to be claimed).
    static constexpr const char* RECEIVE_LABEL = "Label";
    static constexpr const char* RECEIVED_MARK = "ReceivedMark";

    // Asked before a claim: whether this row may be claimed now (the window allows only the
    // earliest claimable row).
    std::function<bool(const MilestoneItemView&)> canReceive;

    void Fill(const MilestoneCSVAutoModel& row, MilestoneItemStatus status);
    MilestoneItemStatus Status() const { return status; }
    const MilestoneCSVAutoModel& Row() const { return row; }
    void OnReceive();

private:
    void Bind();
    MilestoneCSVAutoModel row;
    MilestoneItemStatus status = MilestoneItemStatus::UnComplete;
    bool bound = false;
};
