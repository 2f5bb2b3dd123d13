/*
 * Lists the redeem table as option rows and lets the player choose one and send it off. Opening
 * copies the table, the balance, the best dish level and the redeem record into the view. A tapped
 * row comes back as a message, which sets currenRedeemModel and decides isCanRedeem; the redeem
 * button acts on those two and hands the option to RedeemHandler. The approval callback then
 * updates the record and clears the choice. RefreshItemStates must follow a change of balance or
 * pendingId, or the rows' words go stale.
 */
#include "game/features/redeem/RedeemView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Templates.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/widgets/UIButton.h"
#include "engine/ui/widgets/UIGrid.h"
#include "game/cashout/RedeemHandler.h"
#include "game/config/AutoCsvReaderManager.h"
#include "game/config/CsvLoadError.h"
#include "game/core/Debugger.h"
#include "game/economy/CashDataManager.h"
#include "game/features/redeem/RedeemItem.h"
#include "game/features/reward/RewardText.h"
#include "game/persistence/LocalPrefsManager.h"
#include "game/registry/InstanceManager.h"
#include "game/ui/facade/GameUIUtils.h"
#include "game/ui/screen/CustomUISprite.h"
#include "game/ui/smallwindows/HintHelper.h"
#include "game/ui/smallwindows/HintStr.h"
#include "game/ui/localization/Localization.h"
#include "game/ui/localization/TextKey.h"
#include "game/ui/localization/UILocalize.h"

#include <fmt/format.h>

#include <algorithm>

namespace {

double CurrentCash() {
    // Gives 0 when there is no cash manager, so callers need no check of their own.
    auto* cash = InstanceManager::Instance().CashDataManager();
    return cash ? cash->CurrentOwnedCash() : 0;
}

}  // namespace

void RedeemView::OnShowWindow(ContextPtr) {
    try {
        redeemModels = AutoCsvReaderManager::Instance().RedeemConfigCSVAutoModelList();
    } catch (const CsvLoadError&) {
        // Logged by the table reader; the window lists nothing.
    }
    // These copies are taken before the rows are built: the record decides which rows are enabled,
    // and the balance and level feed ResetConditions and RefreshItemStates at the end.
    currentCashNum = CurrentCash();
    currentMaxFoodLevel = LocalPrefsManager::Instance().MaxFoodLevel();
    redeemRecord = RedeemHandler::Record();

    BindClick(CLOSE_BUTTON, [] { GameUIUtils::CloseWindow(WindowID::RedeemView); });
    engine::WeakRef<RedeemView> self(this);
    BindClick(REDEEM_BUTTON, [self] {
        if (RedeemView* view = self.get()) view->OnRedeemClick();
    });

    engine::GameObject* table = FindObject(OPTION_TABLE);
    for (const auto& row : redeemModels) {
        engine::GameObject* object = table ? engine::Templates::Instantiate(ITEM_TEMPLATE, table) : nullptr;
        auto* item = object ? object->GetComponent<RedeemItem>() : nullptr;
        // Also reached for every row when the table object is missing. The option is left out of
        // redeemItemDic, so code that looks a row up there must expect a gap.
        if (!item) {
            Debugger::LogError("RedeemView: no item for option " + std::to_string(row.redeem_id));
            continue;
        }
        object->name = "RedeemItem" + std::to_string(row.redeem_id);
        // With a record holding only id 2, row 2 starts disabled and rows 1 and 3 start enabled.
        const bool enable = std::find(redeemRecord.begin(), redeemRecord.end(), row.redeem_id) == redeemRecord.end();
        item->OnItemInit(row, enable);
        // Keyed by id, so ids must be unique in the table: a repeated one would replace the
        // earlier row here, and that row would get no more updates.
        redeemItemDic[row.redeem_id] = item;
    }
    if (auto* grid = table ? table->GetComponent<engine::UIGrid>() : nullptr) grid->Reposition();
    ResetConditions();
    RefreshItemStates();
}

void RedeemView::OnWindowUpdate() {
    // A refused or failed request leaves the option as it was.
    if (pendingId != 0 && !RedeemHandler::Instance().IsPending()) {
        // Send takes a callback for approval only, so a request that ends any other way is noticed
        // by polling IsPending. The id is cleared before the refresh, or the row would read
        // Pending again.
        pendingId = 0;
        RefreshItemStates();
    }
}

void RedeemView::RefreshItemStates() {
    for (const auto& row : redeemModels) {
        auto it = redeemItemDic.find(row.redeem_id);
        RedeemItem* item = it == redeemItemDic.end() ? nullptr : it->second.get();
        if (!item) continue;
        // The order of the tests is the order of precedence: redeemed, then pending, then the
        // conditions. A row short of both tokens and dish level says only that tokens are short.
        if (!item->isEnable) {
            item->ShowState(RedeemOptionState::Redeemed);
        } else if (row.redeem_id == pendingId) {
            item->ShowState(RedeemOptionState::Pending);
        } else {
            const RedeemCondition condition = RedeemHandler::Check(row, currentCashNum, currentMaxFoodLevel);
            item->ShowState(!condition.tokensReached      ? RedeemOptionState::ShortOfTokens
                            : !condition.foodLevelReached ? RedeemOptionState::ShortOfDish
                                                          : RedeemOptionState::Ready);
        }
    }
}

std::vector<Message::MessageName>& RedeemView::AddMessage() {
    notifyList.push_back(Message::MessageName::OnRedeemItemClick);
    return notifyList;
}

void RedeemView::HandleMessage(const Message::MessageBody& notification) {
    // The count is checked first so that Get is not asked for an argument the sender left out.
    if (notification.name != Message::MessageName::OnRedeemItemClick || notification.Count() < 1) return;
    OnRedeemItemClick(notification.Get<std::int32_t>(0));
}

void RedeemView::SetRedeemButton(bool normal) {
    if (auto* sprite = FindPart<CustomUISprite>(REDEEM_BUTTON)) {
        if (normal) sprite->SetNormal();
        else sprite->SetGray();
    }
}

// Resets the widgets only. currenRedeemModel and isCanRedeem are left to the caller, and
// currentCashNum must be up to date before the call because the balance label prints it.
void RedeemView::ResetConditions() {
    SetRedeemButton(false);
    if (engine::GameObject* group = FindObject(FOOD_CONDITION)) group->SetActive(false);
    if (engine::GameObject* cost = FindObject(TOKEN_COST_LABEL)) cost->SetActive(false);
    if (engine::GameObject* hint = FindObject(NO_CHOICE_LABEL)) hint->SetActive(true);
    if (auto* balance = FindPart<engine::UILabel>(CASH_LABEL)) balance->text = RewardText::PlainDecimal(currentCashNum);
}

void RedeemView::OnRedeemItemClick(int redeemId) {
    for (auto& [id, item] : redeemItemDic) {
        // The tapped row is skipped because it sets its own mark in RedeemItem::OnItemClick.
        if (id != redeemId && item) item->SetChosen(false);
    }
    const auto row = std::find_if(redeemModels.begin(), redeemModels.end(),
                                  [redeemId](const RedeemConfigCSVAutoModel& r) { return r.redeem_id == redeemId; });
    if (row != redeemModels.end()) {
        currenRedeemModel = *row;
    } else if (!currenRedeemModel) {
        Debugger::Log("redeemId is not exit");
        return;
    }
    const RedeemConfigCSVAutoModel& option = *currenRedeemModel;
    // Starts at false and turns true in the single branch where both conditions hold, so an
    // earlier choice cannot keep the button lit for this one.
    isCanRedeem = false;
    engine::GameObject* costObject = FindObject(TOKEN_COST_LABEL);
    if (costObject) costObject->SetActive(true);
    if (engine::GameObject* hint = FindObject(NO_CHOICE_LABEL)) hint->SetActive(false);
    auto* cost = costObject ? costObject->GetComponent<engine::UILabel>() : nullptr;
    const RedeemCondition condition = RedeemHandler::Check(option, currentCashNum, currentMaxFoodLevel);
    // The colours stay; the words are the player's language's.
    const auto inLanguage = [](std::string format) {
        static constexpr std::string_view kWords = "Tokens Required";
        // The words are swapped before fmt::format runs, so the colour tags and {0} around them
        // survive. With the translation "Jetons", "[5A3A22]Tokens Required : {0}[-]" becomes
        // "[5A3A22]Jetons : {0}[-]", and a price of 500 then fills the field. A translation must
        // hold no braces, since fmt would read them as a field.
        const std::size_t at = format.find(kWords);
        if (at != std::string::npos) format.replace(at, kWords.size(), Localization::Text(TextKey::RedeemNeedTokens, std::string(kWords)));
        return format;
    };
    if (condition.tokensReached) {
        if (cost) cost->text = fmt::format(fmt::runtime(inLanguage(needTokensReachedStr)), option.redeem_coins_num);
        engine::GameObject* group = FindObject(FOOD_CONDITION);
        if (!condition.foodLevelReached) {
            if (group) group->SetActive(true);
            if (auto* label = FindPart<engine::UILabel>(CONDITION_LABEL)) {
                UILocalize::Set(*label, TextKey::RedeemFoodCondition, foodConditionalStr,
                                {std::to_string(option.redeem_food_level_limited)});
            }
            if (auto* level = FindPart<engine::UILabel>(LEVEL_LABEL)) {
                // A best level of 7 against a limit of 10 reads 7/10.
                level->text = fmt::format("{}/{}", currentMaxFoodLevel, option.redeem_food_level_limited);
            }
            if (auto* bar = FindPart<engine::UISprite>(LEVEL_BAR)) bar->fillAmount = condition.foodProgress;
        } else {
            // A condition line left from an option that needed a higher dish goes away.
            if (group) group->SetActive(false);
            isCanRedeem = true;
        }
    } else if (cost) {
        cost->text = fmt::format(fmt::runtime(inLanguage(needTokensUnReachedStr)), option.redeem_coins_num);
    }
    SetRedeemButton(isCanRedeem);
}

void RedeemView::OnRedeemClick() {
    // Asked before the choice is looked at, so without a stored address a tap opens the e-mail
    // window even when no option is chosen.
    if (LocalPrefsManager::Instance().EmailAddress().empty()) {
        GameUIUtils::ShowWindow(WindowID::EmailView);
        return;
    }
    // isCanRedeem decides here, not the look of the button; a tap without a redeemable choice does
    // nothing.
    if (!currenRedeemModel || !isCanRedeem) return;
    // Copied because the answer may come after the player has chosen another option or closed the
    // window, and the approval must apply to the option that was sent.
    const RedeemConfigCSVAutoModel option = *currenRedeemModel;
    engine::WeakRef<RedeemView> self(this);
    const bool sent = RedeemHandler::Instance().Send(option, [self, option] {
        if (RedeemView* view = self.get()) view->OnRedeemApproved(option);
        // Said even when the window closed meanwhile: the tokens drop either way.
        HintHelper::ShowHintView(HintStr::RedeemApproved);
    });
    // When Send returns false, pendingId stays as it was and no row turns to Pending.
    if (sent) {
        pendingId = option.redeem_id;
        RefreshItemStates();
    }
}

// The steps depend on their order. The balance is read again before ResetConditions prints it, and
// the row is disabled and pendingId cleared before RefreshItemStates reads them. If the balance
// falls from 1000 to 400, a row asking 500 changes from Ready to ShortOfTokens.
void RedeemView::OnRedeemApproved(const RedeemConfigCSVAutoModel& option) {
    if (option.RedeemGetLimited()) {
        // Keeps an id from entering the record twice.
        if (std::find(redeemRecord.begin(), redeemRecord.end(), option.redeem_id) == redeemRecord.end()) {
            redeemRecord.push_back(option.redeem_id);
        }
        if (auto it = redeemItemDic.find(option.redeem_id); it != redeemItemDic.end() && it->second) {
            it->second->SetDisabled();
        }
    }
    // The next choice is judged against what is left, not against the balance at opening.
    currentCashNum = CurrentCash();
    ResetConditions();
    for (auto& [id, item] : redeemItemDic) {
        if (item) item->SetChosen(false);
    }
    currenRedeemModel.reset();
    isCanRedeem = false;
    pendingId = 0;
    RefreshItemStates();
}
