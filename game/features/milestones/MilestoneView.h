#pragma once
// The milestone window: the title with the top reward, a bar of how far the dish levels have
// come with a level label per milestone, and a fixed array of rows, one per milestone in level
// order. It refreshes when shown and after every claim.
//
// Claims go in level order: only the earliest claimable row can be claimed, because the saved
// state is a count of claims and any other order would mark the wrong row received.
#include "game/config/tables/MilestoneCSVAutoModel.h"
#include "game/ui/base/WindowBase.h"

#include <vector>

class MilestoneItemView;

class MilestoneView : public WindowBase {
public:
    static constexpr const char* TITLE_FORMAT = "Get up to {0} tokens for the first time you merge a new food";
    static constexpr const char* TITLE_KEY = "Assets/Resources/Window/MilestoneView.prefab_0";
    static constexpr const char* LEVEL_FORMAT = "Lv{0}";
    // Object names in the template: rows "Item1" …, level labels "Level1" …, and these.
    static constexpr const char* ITEM_NAME = "Item{0}";
    static constexpr const char* LEVEL_NAME = "Level{0}";
    static constexpr const char* TITLE_LABEL = "DescLabel";
    static constexpr const char* PROGRESS_BAR = "ProgressBar";
    static constexpr const char* CLOSE_BUTTON = "CloseBtn";

    // Bar fill for the reached flags of the rows shown: (last reached index + 1) / rows, 0 for none.
    static float Progress(const std::vector<int>& reached);

    void OnShowWindow(ContextPtr baseWindowContextData) override;
    std::vector<Message::MessageName>& AddMessage() override;
    void HandleMessage(const Message::MessageBody& notification) override;

    // The row view of index i (from 0), or none.
    MilestoneItemView* Item(int index) const;
    int ShownCount() const { return shown; }

private:
    void Refresh();

    std::vector<MilestoneCSVAutoModel> rows;
    int shown = 0;
    bool bound = false;
};
