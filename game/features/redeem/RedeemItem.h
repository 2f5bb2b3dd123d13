#pragma once
// One cash-out option in the cash-out window: its money amount, a chosen mark, a disabled mark
// and a word for where it stands (ready, short of tokens, short of a dish level, waiting for the
// server), so no state is told by colour alone. A tap selects it (OnRedeemItemClick with its id);
// a disabled option answers with a hint.
#include "game/config/tables/RedeemConfigCSVAutoModel.h"
#include "game/core/ComponentBase.h"

namespace engine {
class UILabel;
}

enum class RedeemOptionState { Ready, ShortOfTokens, ShortOfDish, Pending, Redeemed };

class RedeemItem : public ComponentBase {
public:
    static constexpr const char* moneyStr = "${0}";
    // Object names in the item template.
    static constexpr const char* MONEY_LABEL = "MoneyLabel";
    static constexpr const char* CHOSEN_MARK = "Chosen";
    static constexpr const char* DISABLED_MARK = "Disabled";
    static constexpr const char* STATE_LABEL = "StateLabel";
    // The state's words (a redeemed option says so on its disabled mark).
    static constexpr const char* READY_KEY = "Assets/Resources/Window/RedeemView.prefab_StateReady";
    static constexpr const char* READY_TEXT = "Ready";
    static constexpr const char* SHORT_TOKENS_KEY = "Assets/Resources/Window/RedeemView.prefab_StateShortTokens";
    static constexpr const char* SHORT_TOKENS_TEXT = "Not enough tokens";
    static constexpr const char* SHORT_DISH_KEY = "Assets/Resources/Window/RedeemView.prefab_StateShortDish";
    static constexpr const char* SHORT_DISH_TEXT = "Dish level too low";
    static constexpr const char* PENDING_KEY = "Assets/Resources/Window/RedeemView.prefab_StatePending";
    static constexpr const char* PENDING_TEXT = "Pending";

    int redeemId = 0;
    bool isEnable = true;

    void OnItemInit(const RedeemConfigCSVAutoModel& redeemModel, bool enable);
    void SetChosen(bool chosen);
    // Once-only and redeemed: the chosen mark goes, the disabled mark shows.
    void SetDisabled();
    void OnItemClick();
    void ShowState(RedeemOptionState state);
    RedeemOptionState State() const { return state; }

    engine::UILabel* MoneyLabel() const;
    engine::GameObject* ChosenMark() const;
    engine::GameObject* DisabledMark() const;
    engine::UILabel* StateLabel() const;

protected:
    void OnComponentAwake() override;

private:
    RedeemOptionState state = RedeemOptionState::Ready;
};
