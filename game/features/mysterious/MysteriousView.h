#pragma once
// The mysterious box's window: the possible rewards on a reel, the openings left today and when
// they reset, and the opening button (a video button for the openings that need one). The server
// decides each reward; it is shown and granted in MysteriousRewardView.
#include "game/ui/base/WindowBase.h"

#include "engine/core/Lifetime.h"

#include <memory>

class MysteriousHandler;

class MysteriousView : public WindowBase {
public:
    static constexpr const char* resetTimeStr = "Reset at {0}";
    static constexpr const char* remainingTimesStr = "Remaining Times : {0}";
    static constexpr const char* ITEM_TEMPLATE = "SubItems/MysteriousItem";

    // Object names in the template.
    static constexpr const char* CLOSE_BUTTON = "CloseBtn";
    static constexpr const char* VIDEO_BUTTON = "VideoBtn";
    static constexpr const char* NORMAL_BUTTON = "NormalBtn";
    // An open button's words ("Not yet" once the day's openings are spent).
    static constexpr const char* BUTTON_LABEL = "Label";
    static constexpr const char* RESET_LABEL = "ResetLabel";
    static constexpr const char* REMAINING_LABEL = "RemainingLabel";
    static constexpr const char* REWARD_GRID = "RewardGrid";

    std::shared_ptr<MysteriousHandler> handler;

    void OnShowWindow(ContextPtr baseWindowContextData) override;
    void UpdateBtnState();
    void OnNormalClick();
    void OnVideoClick();

private:
    void FillRewardList();
    // Asks `handler` for the next opening; the window, when still open, refreshes its buttons.
    static void OpenBox(const std::shared_ptr<MysteriousHandler>& handler, engine::WeakRef<MysteriousView> view);
};
