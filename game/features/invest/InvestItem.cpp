/*
 * Drives one row of the investment list. Init copies the table row, fills the fixed texts and
 * icons, hooks the three buttons and then calls Refresh, which asks OnlineHelper for the row's
 * state and shows the matching objects. After that the state message triggers Refresh again, while
 * the per-frame update only moves the countdown. The tap handlers decide by the state cached at
 * the last Refresh, and starts and claims go back to OnlineHelper, which holds the running
 * investment.
 */
#include "game/features/invest/InvestItem.h"

#include "game/ui/localization/TextKey.h"
#include "game/ui/localization/UILocalize.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/widgets/UIButton.h"
#include "game/ads/VideoHelper.h"
#include "game/analytics/UmengHelper.h"
#include "game/economy/GoldFoodManager.h"
#include "game/features/checkin/OnlineHelper.h"
#include "game/features/reward/RewardModel.h"
#include "game/features/reward/RewardText.h"
#include "game/registry/InstanceManager.h"
#include "game/rewards/InvestCountdown.h"
#include "game/runtime/sound/SoundManager.h"
#include "game/ui/facade/GameUIUtils.h"
#include "game/ui/smallwindows/HintHelper.h"
#include "game/ui/smallwindows/HintStr.h"
#include "game/ui/localization/TableText.h"

#include <fmt/format.h>

#include <algorithm>

using engine::GameObject;
using Message::MessageName;

namespace {

// The instance check lets a tap go on silently when there is no sound manager.
void PlayButtonSound() {
    if (SoundManager::HasInstance()) SoundManager::Instance().PlayButtonClickMusic();
}

}  // namespace

// Splits by integer division: 3725 gives 3725 / 3600 = 1 hour, 62 % 60 = 2 minutes and 3725 % 60 =
// 5 seconds, so "01:02:05". Hours are not wrapped into days, so 100 hours read "100:00:00".
std::string InvestItem::CountDownText(std::int64_t seconds) {
    seconds = std::max<std::int64_t>(0, seconds);
    return fmt::format("{:02}:{:02}:{:02}", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

// The result is never null, so callers test its first character to learn whether there is a hint
// to show.
const char* InvestItem::StateHint(InvestState state) {
    switch (state) {
        case InvestState::OtherInvestDone: return HintStr::InvestRewardDoneStr;
        case InvestState::OtherInInvset: return HintStr::InvestDoingStr;
        default: return "";
    }
}

// Must run before the row reacts to anything: updates and messages are ignored until initDone is
// set. Parts the layout lacks are skipped one by one, so a missing label does not stop the rest.
void InvestItem::Init(const InvestInfoCSVAutoModel& investRow) {
    row = investRow;
    GameObject& item = gameObject();
    auto label = [&item](const char* name) -> engine::UILabel* {
        GameObject* object = item.FindInChildren(name);
        return object ? object->GetComponent<engine::UILabel>() : nullptr;
    };
    auto sprite = [&item](const char* name) -> engine::UISprite* {
        GameObject* object = item.FindInChildren(name);
        return object ? object->GetComponent<engine::UISprite>() : nullptr;
    };
    if (auto* icon = sprite("Icon")) icon->spriteName = std::to_string(row.invest_id);
    if (auto* name = label("Name")) TableText::Set(*name, "InvestInfo", "invest_name", row.invest_id, row.invest_name);
    // The period is divided by 60 to get the minutes the format speaks of: 1800 shows as 30.
    if (auto* period = label("Period"))
        UILocalize::Set(*period, TextKey::InvestPeriod, PERIOD_FORMAT, {std::to_string(row.invest_period / 60)});
    auto* benefitIcon = sprite("BenefitIcon");
    auto* benefit = label("Benefit");
    // For this type the table number is not the amount itself; GoldFoodManager turns it into
    // revenue. The text is worked out here once, and Refresh does not renew it.
    if (row.InvestRewardType() == RewardType::GoldFoodInstanMoney) {
        if (benefitIcon) benefitIcon->spriteName = "coins";
        const GoldFoodManager* goldFood = InstanceManager::HasInstance() ? InstanceManager::Instance().GoldFoodManager() : nullptr;
        if (benefit && goldFood) benefit->text = goldFood->GetRevenueByGoldFood(row.invest_benefit_num).ToString();
    } else if (row.InvestRewardType() == RewardType::Cash) {
        if (benefitIcon) benefitIcon->spriteName = "cash";
        if (benefit) benefit->text = RewardText::PlainDecimal(row.invest_benefit_num);
    }
    Bind("InvestBtn", &InvestItem::OnInvestClick);
    Bind("VideoBtn", &InvestItem::OnVideoClick);
    Bind("ClaimBtn", &InvestItem::OnClaimClick);
    // Set before Refresh, once the row data is in place, so later updates and messages find a
    // valid invest_id.
    initDone = true;
    Refresh();
}

// Ties a named button to a member function; a missing button is passed over.
void InvestItem::Bind(const char* name, void (InvestItem::*action)()) {
    GameObject* object = gameObject().FindInChildren(name);
    auto* button = object ? object->GetComponent<engine::UIButton>() : nullptr;
    if (!button) return;
    // The handler belongs to the button, so it holds the row weakly and does nothing once the row
    // is gone.
    engine::WeakRef<InvestItem> self(this);
    // Clearing first keeps one action per tap even if Init runs again; it also drops handlers that
    // others put on this button.
    button->onClick.clear();
    button->onClick.push_back([self, action] {
        if (InvestItem* item = self.get()) (item->*action)();
    });
}

void InvestItem::Show(const char* name, bool shown) {
    if (GameObject* object = gameObject().FindInChildren(name)) object->SetActive(shown);
}

// Derives the visibility of all state-dependent objects from one fresh state, so it can be called
// at any time after Init and leaves nothing over from the previous state.
void InvestItem::Refresh() {
    state = OnlineHelper::Instance().InvestStateOf(row.invest_id);
    const bool video = row.InvestActivateType() == InvestActivateType::Video;
    // True when this row neither runs nor waits for its claim. That includes the states where
    // another row is busy: the start button stays visible then, so that a tap can explain why
    // nothing starts.
    const bool other = state != InvestState::SelfInInvest && state != InvestState::SelfInvestDone;
    Show("CountDown", state == InvestState::SelfInInvest);
    Show("ClaimBtn", state == InvestState::SelfInvestDone);
    Show("InvestBtn", other && !video);
    Show("VideoBtn", other && video);
    Show("LeftTimes", other && video);
    if (other && video) {
        GameObject* object = gameObject().FindInChildren("LeftTimes");
        if (auto* left = object ? object->GetComponent<engine::UILabel>() : nullptr) {
            UILocalize::Set(*left, TextKey::InvestLeftTimes, LEFT_TIMES_FORMAT, {std::to_string(InvestCountdown::VideoChancesLeft())});
        }
    }
    // Forgets the last drawn time, so the countdown label is written again even if the seconds
    // have not changed.
    shownLeftTime = -1;
    RefreshCountDown();
}

// Called every frame, so it leaves early unless this row runs and the time left differs from what
// the label shows; only then is the label searched and formatted.
void InvestItem::RefreshCountDown() {
    if (state != InvestState::SelfInInvest) return;
    const std::int64_t left = OnlineHelper::Instance().InvestLeftTime();
    if (left == shownLeftTime) return;
    shownLeftTime = left;
    GameObject* object = gameObject().FindInChildren("CountDown");
    if (auto* label = object ? object->GetComponentInChildren<engine::UILabel>() : nullptr) label->text = CountDownText(left);
}

// The time left moves once per second of play; the label follows it.
void InvestItem::OnComponentUpdate() {
    if (initDone) RefreshCountDown();
}

std::vector<MessageName>& InvestItem::AddMessage() {
    // Assigned rather than appended, so repeated calls still leave a single entry.
    messageList = {MessageName::OnInvestStateChange};
    return messageList;
}

void InvestItem::HandleMessage(const Message::MessageBody& message) {
    if (message.name == MessageName::OnInvestStateChange && initDone) Refresh();
}

// Does not check the state itself. OnInvestClick comes here after testing the cached state, the
// video callback after asking OnlineHelper again.
void InvestItem::StartInvest() {
    HintHelper::ShowHintView(HintStr::InvestSuccessfullyStr);
    OnlineHelper::Instance().OnStartToInvest(row);
}

void InvestItem::OnInvestClick() {
    PlayButtonSound();
    if (state != InvestState::Null) {
        // States without a hint text end the tap silently.
        if (*StateHint(state)) HintHelper::ShowHintView(StateHint(state));
        return;
    }
    StartInvest();
}

// Checks run from cheap to final: first the state, then today's chances, and only then is the ad
// requested. The investment starts in the ad's first callback, not on the tap.
void InvestItem::OnVideoClick() {
    PlayButtonSound();
    if (state != InvestState::Null) {
        if (*StateHint(state)) HintHelper::ShowHintView(StateHint(state));
        return;
    }
    if (InvestCountdown::VideoChancesLeft() <= 0) {
        HintHelper::ShowHintView(HintStr::InvestAdsStr);
        return;
    }
    UmengHelper::ReportVideoClick(UmengEventName::invest_video);
    engine::WeakRef<InvestItem> self(this);
    VideoHelper::PlayVideoAd(
        [self](const std::string&) {
            // Reported before the row is looked up, so a watched video counts even when the row
            // has gone or can no longer start.
            UmengHelper::ReportVideoShow(UmengEventName::invest_video);
            InvestItem* item = self.get();
            // Another row may have started while the video played.
            if (item && OnlineHelper::Instance().InvestStateOf(item->row.invest_id) == InvestState::Null) item->StartInvest();
        },
        [] { HintHelper::ShowHintView(HintStr::NoVideoStr); }, ShowAdPlace::Invest);
}

// Opens the reward dialog with the row's benefit. The investment itself is ended by the callback,
// so until that runs it still counts as waiting.
void InvestItem::OnClaimClick() {
    if (state != InvestState::SelfInvestDone) return;
    auto model = std::make_shared<RewardModel>(RewardFrom::Investor, row.InvestRewardType(), false);
    model->RewardNum = row.invest_benefit_num;
    model->RewardId = row.reward_id;
    // Captures nothing from the row, so it works even if the row is destroyed while the dialog is
    // open.
    model->ClaimRewardDone = [] {
        // Claimed once: a second dialog for the same investment finds nothing waiting.
        if (OnlineHelper::Instance().IsInvestDoneWaiting()) OnlineHelper::Instance().OnInvestReceive();
    };
    GameUIUtils::ShowWindow(WindowID::RewardView, std::move(model));
}
