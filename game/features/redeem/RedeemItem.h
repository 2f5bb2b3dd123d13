#pragma once
// One cash-out option in the cash-out window: its money amount, a chosen mark and a disabled
// mark. A tap selects it (OnRedeemItemClick with its id); a disabled option answers with a hint.
#include "game/config/tables/RedeemConfigCSVAutoModel.h"
#include "game/core/ComponentBase.h"

namespace engine {
class UILabel;
}

class RedeemItem : public ComponentBase {
public:
    static constexpr const char* moneyStr = "${0}";
    // Object names in the item template.
    static constexpr const char* MONEY_LABEL = "MoneyLabel";
    static constexpr const char* CHOSEN_MARK = "Chosen";
    static constexpr const char* DISABLED_MARK = "Disabled";

    int redeemId = 0;
    bool isEnable = true;

    void OnItemInit(const RedeemConfigCSVAutoModel& redeemModel, bool enable);
    void SetChosen(bool chosen);
    // Once-only and redeemed: the chosen mark goes, the disabled mark shows.
    void SetDisabled();
    void OnItemClick();

    engine::UILabel* MoneyLabel() const;
    engine::GameObject* ChosenMark() const;
    engine::GameObject* DisabledMark() const;

protected:
    void OnComponentAwake() override;
};
