/*
 * Shows the offline earnings and pays them through one method, Grant, whichever way the window
 * ends. OnShowWindow copies the reward into a shared Payout, and the claim button, the timer, the
 * video answer and OnDestroyWindow all pass that object to Grant. Its granted flag lets the first
 * of them pay and turns the others away.
 */
#include "game/features/offline/OfflineView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/widgets/UIButton.h"
#include "game/ads/VideoHelper.h"
#include "game/analytics/UmengHelper.h"
#include "game/core/Debugger.h"
#include "game/economy/OfflineManager.h"
#include "game/economy/OfflineModel.h"
#include "game/registry/InstanceManager.h"
#include "game/runtime/access/AccessSettings.h"
#include "game/runtime/time/TimeUtils.h"
#include "game/ui/currency/CurrencyAnimHelper.h"
#include "game/ui/facade/GameUIUtils.h"
#include "game/ui/smallwindows/HintHelper.h"
#include "game/ui/smallwindows/HintStr.h"

using engine::GameObject;

void OfflineView::OnShowWindow(ContextPtr baseWindowContextData) {
    // A null context also fails this cast and takes the same way out.
    auto* model = dynamic_cast<OfflineModel*>(baseWindowContextData.get());
    if (!model) {
        Debugger::LogError("the offline window needs an OfflineModel");
        GameUIUtils::CloseWindow(WindowID::OfflineView);
        return;
    }
    // A new Payout for each showing keeps a late video answer tied to the reward it was asked for.
    payout = std::make_shared<Payout>();
    payout->reward.SetNumber(model->OfflineReward);
    engine::WeakRef<OfflineView> self(this);
    BindClick(CLAIM_BUTTON, [shared = payout] { Grant(shared, 1); });
    BindClick(DOUBLE_BUTTON, [self] {
        if (OfflineView* view = self.get()) view->OnDoubleClick();
    });
    if (auto* label = FindPart<engine::UILabel>(TIME_LABEL)) label->text = TimeUtils::GetTimeHour(model->TimeInterval);
    BigNumber shown;
    shown.SetNumber(model->OfflineReward);
    if (auto* label = FindPart<engine::UILabel>(REWARD_LABEL)) label->text = shown.ToString();
    ++showing;
    // A player who asked for windows to stay claims when ready.
    timerRunning = !AccessSettings::KeepWindowsOpen();
    if (timerRunning) StartRoutine(AutoClaim(showing));
}

engine::Routine OfflineView::AutoClaim(unsigned startedBy) {
    co_await engine::WaitForSeconds{AUTO_CLAIM_SECONDS};
    // A window shown again within five seconds has a higher count, so the older routine (1 against
    // 2) ends without paying.
    if (startedBy != showing || !timerRunning) co_return;
    if (GameUIUtils::HasShowWindow(WindowID::OfflineView)) Grant(payout, 1);
}

void OfflineView::OnDoubleClick() {
    // No video is started for a reward that has already been paid.
    if (!payout || payout->granted) return;
    // The player chose the video: the window waits for its answer instead of paying by itself.
    timerRunning = false;
    UmengHelper::ReportVideoClick(UmengEventName::offline);
    VideoHelper::PlayVideoAd(
        [shared = payout](const std::string&) {
            if (shared->granted) return;
            UmengHelper::ReportVideoShow(UmengEventName::offline);
            Grant(shared, VIDEO_MULTI);
        },
        [] { HintHelper::ShowHintView(HintStr::NoVideoStr); }, ShowAdPlace::Offline);
}

void OfflineView::Grant(const std::shared_ptr<Payout>& payout, double multi, bool fly) {
    if (!payout || payout->granted) return;
    // Leaves the payout unmarked when there is no manager to pay into, so a later call can still
    // pay it.
    if (!InstanceManager::HasInstance() || !InstanceManager::Instance().OfflineManager()) return;
    // Must be set before the window closes, or OnDestroyWindow would find the reward unpaid and
    // grant it again.
    payout->granted = true;
    BigNumber amount;
    // Multiplies a copy, so the stored reward stays single: 1000 with a factor of 2 pays 2000.
    amount.SetNumber(payout->reward);
    if (multi != 1) amount.Times(multi);
    InstanceManager::Instance().OfflineManager()->ClaimOfflineReward(amount);
    GameUIUtils::CloseWindow(WindowID::OfflineView);
    if (fly) CurrencyAnimHelper::ShowMoneyAnim();
}

void OfflineView::OnDestroyWindow() {
    // Closed by other means (the back key): the earnings are still the player's, without the
    // flight of a window that is going away.
    if (payout && !payout->granted) Grant(payout, 1, false);
}
