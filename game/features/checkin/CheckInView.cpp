/*
 * Fills the daily rewards window from two config tables and OnlineHelper's state, and turns claim
 * taps into reward dialogs. OnShowWindow copies the tables first, because the fill steps and the
 * check-in click read those copies. A click records nothing itself: it opens the dialog with a
 * RewardModel, whose ClaimRewardDone callback later records the claim in OnlineHelper and
 * refreshes the part of the window it touches.
 */
#include "game/features/checkin/CheckInView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/widgets/UIButton.h"
#include "game/config/AutoCsvReaderManager.h"
#include "game/config/CsvLoadError.h"
#include "game/core/Debugger.h"
#include "game/core/utils/CommonStr.h"
#include "game/economy/GoldFoodManager.h"
#include "game/features/checkin/OnlineHelper.h"
#include "game/features/reward/RewardModel.h"
#include "game/features/reward/RewardText.h"
#include "game/registry/InstanceManager.h"
#include "game/ui/facade/GameUIUtils.h"
#include "game/ui/localization/TextKey.h"
#include "game/ui/localization/UILocalize.h"
#include "game/ui/screen/CustomUISprite.h"

#include <fmt/format.h>

#include <algorithm>
#include <memory>

namespace {

constexpr int kLastDay = OnlineHelper::CHECK_IN_DAYS;

// A missing item, child or component all end as null, so callers need a single check.
template <typename T>
T* PartOf(engine::GameObject* item, const char* child) {
    engine::GameObject* object = item ? item->FindInChildren(child) : nullptr;
    return object ? object->GetComponent<T>() : nullptr;
}

void SetGray(CustomUISprite* sprite, bool gray) {
    if (!sprite) return;
    if (gray) sprite->SetGray();
    else sprite->SetNormal();
}

void ShowReward(std::shared_ptr<RewardModel> model) { GameUIUtils::ShowWindow(WindowID::RewardView, std::move(model)); }

}  // namespace

// Each milestone gets an equal share of the bar, however long it takes, and the seconds fill the
// share between the previous milestone and the next. With times 300, 600, 1200 and 1800, pos 2 and
// 900 seconds, part is (900 - 600) / 600 = 0.5 and the fill (0.5 + 2) / 4 = 0.625.
float CheckInView::OnlineProgress(const std::vector<OnlineRewardCSVAutoModel>& rows, int pos, int seconds) {
    const int n = static_cast<int>(rows.size());
    if (n == 0) return 0;
    // The caller's pos also counts saved claims, which need not match this table; the clamp keeps
    // the index below in range.
    pos = std::clamp(pos, 0, n);
    if (pos == n) return 1;
    const double from = pos == 0 ? 0.0 : rows[static_cast<std::size_t>(pos) - 1].online_time;
    const double span = rows[static_cast<std::size_t>(pos)].online_time - from;
    // A milestone at the same time as the one before it counts as a whole step.
    const double part = span > 0 ? (seconds - from) / span : 1.0;
    return static_cast<float>(std::clamp((std::clamp(part, 0.0, 1.0) + pos) / n, 0.0, 1.0));
}

void CheckInView::OnShowWindow(ContextPtr) {
    try {
        // A load that throws leaves its vector as it was, and a failure here skips the second load
        // too.
        checkInRows = AutoCsvReaderManager::Instance().DailyCheckCSVAutoModelList();
        onlineRows = AutoCsvReaderManager::Instance().OnlineRewardCSVAutoModelList();
    } catch (const CsvLoadError&) {
        // Logged by the table reader; the window shows what it has.
    }
    RefreshCheckInButton();
    FillCheckInItems();
    Bind();
    FillOnlineItems();
    RefreshOnlineButton();
}

void CheckInView::Bind() {
    auto bind = [this](const char* name, void (CheckInView::*action)()) {
        auto* button = FindPart<engine::UIButton>(name);
        if (!button) return;
        // The weak reference turns a click that comes after the view is gone into a no-op.
        engine::WeakRef<CheckInView> self(this);
        // Bind runs on every showing; without the clear, handlers would pile up and one tap would
        // open several dialogs.
        button->onClick.clear();
        button->onClick.push_back([self, action] {
            if (CheckInView* view = self.get()) (view->*action)();
        });
    };
    bind(CLAIM_BUTTON, &CheckInView::OnCheckInClick);
    bind(ONLINE_CLAIM_BUTTON, &CheckInView::OnOnlineClick);
    if (auto* close = FindPart<engine::UIButton>(CLOSE_BUTTON)) {
        close->onClick.clear();
        close->onClick.push_back([] { GameUIUtils::CloseWindow(WindowID::CheckInView); });
    }
}

// Changes the looks and leaves the click handler bound, which is why both click methods check
// again that a claim is available.
void CheckInView::SetButtonGray(const char* name, bool gray) {
    engine::GameObject* object = FindObject(name);
    SetGray(object ? object->GetComponent<CustomUISprite>() : nullptr, gray);
    if (auto* label = PartOf<engine::UILabel>(object, CLAIM_LABEL)) UILocalize::ShowNotYet(*label, gray);
}

void CheckInView::RefreshCheckInButton() { SetButtonGray(CLAIM_BUTTON, !OnlineHelper::Instance().IsCheckInEnable()); }

void CheckInView::RefreshOnlineButton() {
    SetButtonGray(ONLINE_CLAIM_BUTTON, OnlineHelper::Instance().OnlineCanReceiveList().empty());
}

void CheckInView::FillCheckInItems() {
    const int currentDay = OnlineHelper::Instance().CurrentCheckInDay();
    const GoldFoodManager* goldFood = InstanceManager::Instance().GoldFoodManager();
    for (const auto& row : checkInRows) {
        // Day items are matched by id, not by position: checkin_id 3 fills "Day3".
        engine::GameObject* item = FindObject(fmt::format(fmt::runtime(DAY_ITEM), row.checkin_id));
        if (!item) continue;
        const bool isLastDay = row.checkin_id == kLastDay;
        auto* icon = PartOf<CustomUISprite>(item, "Icon");
        auto* num = PartOf<engine::UILabel>(item, "Num");
        if (auto* title = PartOf<engine::UILabel>(item, "Title")) {
            UILocalize::Set(*title, TextKey::CheckInDayNumber, DAY_TITLE, {std::to_string(row.checkin_id)});
        }
        if (row.CheckInRewardType() == RewardType::GoldFoodInstanMoney) {
            if (icon) icon->spriteName = isLastDay ? "Cash" : "CoinsIcon";
            // This reward is stored as a gold food amount and shown as the money it is worth;
            // without the manager the label keeps its text.
            if (num && goldFood) num->text = goldFood->GetRevenueByGoldFood(row.checkin_reward_num).ToString();
        } else if (row.CheckInRewardType() == RewardType::Cash) {
            if (icon) icon->spriteName = isLastDay ? "Cash" : "CashIcon";
            if (num) num->text = RewardText::GroupedDecimal(row.checkin_reward_num);
        }
        if (auto* bg = item->GetComponent<engine::UISprite>()) {
            if (row.checkin_id == currentDay) bg->spriteName = isLastDay ? "DayChoosen" : "ItemChoosen";
            else bg->spriteName = isLastDay ? "Day7Unchoosen" : "ItemUnChoosen";
        }
        // Today's icon stays coloured even once claimed, and only the tick tells. With currentDay
        // 3 already claimed, days 1 and 2 are grey while days 1 to 3 are ticked.
        SetGray(icon, row.checkin_id < currentDay);
        if (engine::GameObject* tick = item->FindInChildren("Check")) {
            tick->SetActive(IsDayClaimed(row.checkin_id, currentDay, OnlineHelper::Instance().IsCheckInEnable()));
        }
    }
}

void CheckInView::FillOnlineItems() {
    OnlineHelper& helper = OnlineHelper::Instance();
    for (std::size_t i = 0; i < onlineRows.size(); ++i) {
        const auto& row = onlineRows[i];
        // Online items go by table position counted from 1, not by online_reward_id.
        engine::GameObject* item = FindObject(fmt::format(fmt::runtime(ONLINE_ITEM), i + 1));
        if (!item) {
            Debugger::LogError("CheckInView has no item for online reward " + std::to_string(row.online_reward_id));
            continue;
        }
        if (row.OnlineRewardType() == RewardType::Cash) {
            if (auto* icon = PartOf<engine::UISprite>(item, "Icon")) icon->spriteName = "CashIcon";
            if (auto* num = PartOf<engine::UILabel>(item, "Num")) num->text = RewardText::GroupedDecimal(row.online_reward_num);
        }
        if (auto* time = PartOf<engine::UILabel>(item, "Time")) {
            // Whole minutes, rounded down: 330 seconds shows as 5.
            UILocalize::Set(*time, TextKey::OnlineTime, std::string(CommonStr::OnlineTime), {std::to_string(row.online_time / 60)});
        }
    }
    // Items the table has no row for stay out of sight.
    for (std::size_t i = onlineRows.size() + 1;; ++i) {
        engine::GameObject* spare = FindObject(fmt::format(fmt::runtime(ONLINE_ITEM), i));
        // The first missing number ends the search, so the template's items must be numbered
        // without gaps.
        if (!spare) break;
        spare->SetActive(false);
    }
    engine::GameObject* bar = FindObject(ONLINE_BAR);
    if (auto* fill = bar ? bar->GetComponent<engine::UISprite>() : nullptr) {
        fill->fillAmount = OnlineProgress(onlineRows, helper.OnlinePos(), helper.OnlineTime());
    }
}

void CheckInView::OnCheckInClick() {
    OnlineHelper& helper = OnlineHelper::Instance();
    if (!helper.IsCheckInEnable()) return;
    const int day = helper.CurrentCheckInDay();
    if (day < 1 || static_cast<std::size_t>(day) > checkInRows.size()) {
        Debugger::LogError("no check-in row for day " + std::to_string(day));
        return;
    }
    // The row is taken by position, day 1 at index 0, so the table has to list the days in order.
    const DailyCheckCSVAutoModel& row = checkInRows[static_cast<std::size_t>(day) - 1];
    auto model = std::make_shared<RewardModel>(RewardFrom::CheckIn, row.CheckInRewardType(), false);
    model->RewardNum = row.checkin_reward_num;
    model->ExtraNum = row.checkin_extra_reward_num;
    model->RewardId = row.reward_id;
    engine::WeakRef<CheckInView> self(this);
    model->ClaimRewardDone = [self] {
        // Recorded first, and whether or not the window still exists: FillCheckInItems reads the
        // new state from OnlineHelper to tick today's item.
        OnlineHelper::Instance().OnCheckInReward();
        if (CheckInView* view = self.get()) {
            view->SetButtonGray(CLAIM_BUTTON, true);
            view->FillCheckInItems();
        }
    };
    ShowReward(std::move(model));
}

void CheckInView::OnOnlineClick() {
    OnlineHelper& helper = OnlineHelper::Instance();
    if (helper.OnlineCanReceiveList().empty()) return;
    // The first waiting row is also the one OnlineRewardReceived removes. Milestones reached while
    // the dialog is open are appended behind it, so the row paid and the row recorded stay the
    // same.
    const OnlineRewardCSVAutoModel& row = helper.OnlineCanReceiveList().front();
    auto model = std::make_shared<RewardModel>(RewardFrom::OnlineReward, row.OnlineRewardType(), false);
    model->RewardNum = row.online_reward_num;
    model->IsNeedVideoClaim = row.IsNeedVideo();
    model->RewardId = row.reward_id;
    engine::WeakRef<CheckInView> self(this);
    model->ClaimRewardDone = [self] {
        OnlineHelper::Instance().OnlineRewardReceived();
        // The bar needs no refill: a claim moves one milestone from waiting to received, and
        // OnlinePos, their sum, stays the same.
        if (CheckInView* view = self.get()) view->RefreshOnlineButton();
    };
    ShowReward(std::move(model));
}
