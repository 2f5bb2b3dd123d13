/*
 * Runs one option row of the cash-out. RedeemView fills it through OnItemInit and later sets its
 * word with ShowState. A tap does not call the view directly: it sends OnRedeemItemClick with the
 * row's id, and the view answers by clearing the marks of the other rows. isEnable gates the tap,
 * while state just remembers what was last shown. Template parts are looked up by name at each
 * use, and a missing one is skipped.
 */
#include "game/features/redeem/RedeemItem.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/widgets/UIButton.h"
#include "game/features/reward/RewardText.h"
#include "game/runtime/sound/SoundManager.h"
#include "game/ui/localization/UILocalize.h"
#include "game/ui/smallwindows/HintHelper.h"
#include "game/ui/smallwindows/HintStr.h"

#include <fmt/format.h>

void RedeemItem::OnComponentAwake() {
    if (auto* button = gameObject().GetComponent<engine::UIButton>()) {
        // The handler holds a weak reference, so a click that arrives after the row is gone does
        // nothing.
        engine::WeakRef<RedeemItem> self(this);
        button->onClick.push_back([self] {
            if (RedeemItem* item = self.get()) item->OnItemClick();
        });
    }
}

engine::UILabel* RedeemItem::MoneyLabel() const {
    engine::GameObject* object = gameObject().FindInChildren(MONEY_LABEL);
    return object ? object->GetComponent<engine::UILabel>() : nullptr;
}

engine::UILabel* RedeemItem::StateLabel() const {
    engine::GameObject* object = gameObject().FindInChildren(STATE_LABEL);
    return object ? object->GetComponent<engine::UILabel>() : nullptr;
}

engine::GameObject* RedeemItem::ChosenMark() const { return gameObject().FindInChildren(CHOSEN_MARK); }
engine::GameObject* RedeemItem::DisabledMark() const { return gameObject().FindInChildren(DISABLED_MARK); }

void RedeemItem::OnItemInit(const RedeemConfigCSVAutoModel& redeemModel, bool enable) {
    redeemId = redeemModel.redeem_id;
    isEnable = enable;
    if (engine::UILabel* label = MoneyLabel()) {
        // The pattern puts a dollar sign before the amount, so 0.5 reads $0.5.
        label->text = fmt::format(fmt::runtime(moneyStr), RewardText::PlainDecimal(redeemModel.redeem_money_num));
    }
    SetChosen(false);
    if (engine::GameObject* mark = DisabledMark()) mark->SetActive(!isEnable);
    if (!isEnable) ShowState(RedeemOptionState::Redeemed);
}

void RedeemItem::SetChosen(bool chosen) {
    if (engine::GameObject* mark = ChosenMark()) mark->SetActive(chosen);
}

void RedeemItem::SetDisabled() {
    isEnable = false;
    SetChosen(false);
    if (engine::GameObject* mark = DisabledMark()) mark->SetActive(true);
    ShowState(RedeemOptionState::Redeemed);
}

void RedeemItem::ShowState(RedeemOptionState shown) {
    // Stored before the label check, so State() is right even in a template without the label.
    state = shown;
    engine::UILabel* label = StateLabel();
    if (!label) return;
    // Redeemed hides the label, which is why its case below sets no text; the other states bring
    // the label back.
    label->gameObject().SetActive(shown != RedeemOptionState::Redeemed);
    switch (shown) {
        case RedeemOptionState::Ready: UILocalize::Set(*label, READY_KEY, READY_TEXT); break;
        case RedeemOptionState::ShortOfTokens: UILocalize::Set(*label, SHORT_TOKENS_KEY, SHORT_TOKENS_TEXT); break;
        case RedeemOptionState::ShortOfDish: UILocalize::Set(*label, SHORT_DISH_KEY, SHORT_DISH_TEXT); break;
        case RedeemOptionState::Pending: UILocalize::Set(*label, PENDING_KEY, PENDING_TEXT); break;
        case RedeemOptionState::Redeemed: break;
    }
}

void RedeemItem::OnItemClick() {
    SoundManager::Instance().PlayButtonClickMusic();
    if (!isEnable) {
        // Returning here sends no message, so the view keeps the option chosen before.
        HintHelper::ShowHintView(HintStr::RedeemLimit);
        return;
    }
    Message::MessageManager::Instance().SendMessage(Message::MessageName::OnRedeemItemClick, {std::int32_t{redeemId}});
    // RedeemView clears the marks of the other ids only, so the tapped row has to mark itself.
    SetChosen(true);
    SoundManager::Instance().PlayButtonClickMusic();
}
