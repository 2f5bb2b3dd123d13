#include "game/features/redeem/RedeemItem.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/widgets/UIButton.h"
#include "game/features/reward/RewardText.h"
#include "game/runtime/sound/SoundManager.h"
#include "game/ui/smallwindows/HintHelper.h"
#include "game/ui/smallwindows/HintStr.h"

#include <fmt/format.h>

void RedeemItem::OnComponentAwake() {
    if (auto* button = gameObject().GetComponent<engine::UIButton>()) {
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

engine::GameObject* RedeemItem::ChosenMark() const { return gameObject().FindInChildren(CHOSEN_MARK); }
engine::GameObject* RedeemItem::DisabledMark() const { return gameObject().FindInChildren(DISABLED_MARK); }

void RedeemItem::OnItemInit(const RedeemConfigCSVAutoModel& redeemModel, bool enable) {
    redeemId = redeemModel.redeem_id;
    isEnable = enable;
    if (engine::UILabel* label = MoneyLabel()) {
        label->text = fmt::format(fmt::runtime(moneyStr), RewardText::PlainDecimal(redeemModel.redeem_money_num));
    }
    SetChosen(false);
    if (engine::GameObject* mark = DisabledMark()) mark->SetActive(!isEnable);
}

void RedeemItem::SetChosen(bool chosen) {
    if (engine::GameObject* mark = ChosenMark()) mark->SetActive(chosen);
}

void RedeemItem::SetDisabled() {
    isEnable = false;
    SetChosen(false);
    if (engine::GameObject* mark = DisabledMark()) mark->SetActive(true);
}

void RedeemItem::OnItemClick() {
    SoundManager::Instance().PlayButtonClickMusic();
    if (!isEnable) {
        HintHelper::ShowHintView(HintStr::RedeemLimit);
        return;
    }
    Message::MessageManager::Instance().SendMessage(Message::MessageName::OnRedeemItemClick, {std::int32_t{redeemId}});
    SetChosen(true);
    SoundManager::Instance().PlayButtonClickMusic();
}
