#pragma once
// The cash-out window: the options of the redeem table, the conditions of the chosen one (tokens
// and highest dish level), and the redeem button, greyed until both hold. Redeeming needs a
// stored e-mail address and the server's approval; an approval deducts the tokens and disables
// a once-only option for good, and a short hint confirms it.
#include "game/config/tables/RedeemConfigCSVAutoModel.h"
#include "game/ui/base/WindowBase.h"

#include <map>
#include <optional>
#include <vector>

class RedeemItem;

class RedeemView : public WindowBase {
public:
    static constexpr const char* foodConditionalStr = "Food level should reach {0}";
    static constexpr const char* needTokensReachedStr = "[5A3A22]Tokens Required : {0}[-]";
    static constexpr const char* needTokensUnReachedStr = "[5A3A22]Tokens Required : [-][B3261E]{0}[-]";
    static constexpr const char* ITEM_TEMPLATE = "SubItems/RedeemItem";

    // Object names in the template.
    static constexpr const char* CLOSE_BUTTON = "CloseBtn";
    static constexpr const char* CASH_LABEL = "CashLabel";
    static constexpr const char* OPTION_TABLE = "OptionTable";
    static constexpr const char* FOOD_CONDITION = "FoodCondition";
    static constexpr const char* CONDITION_LABEL = "ConditionLabel";
    static constexpr const char* LEVEL_LABEL = "LevelLabel";
    static constexpr const char* LEVEL_BAR = "LevelBar";
    static constexpr const char* TOKEN_COST_LABEL = "TokenCostLabel";
    static constexpr const char* REDEEM_BUTTON = "RedeemBtn";
    // Shown while no option is chosen.
    static constexpr const char* NO_CHOICE_LABEL = "NoChoice";

    std::vector<RedeemConfigCSVAutoModel> redeemModels;
    // The balance, refreshed after every approved redeem.
    double currentCashNum = 0;
    int currentMaxFoodLevel = 0;
    std::vector<int> redeemRecord;
    std::optional<RedeemConfigCSVAutoModel> currenRedeemModel;
    bool isCanRedeem = false;
    std::map<int, engine::WeakRef<RedeemItem>> redeemItemDic;

    void OnShowWindow(ContextPtr baseWindowContextData) override;
    void OnWindowUpdate() override;
    std::vector<Message::MessageName>& AddMessage() override;
    void HandleMessage(const Message::MessageBody& notification) override;

    void OnRedeemItemClick(int redeemId);
    void OnRedeemClick();
    // After the saved state took an approved redeem of `option`.
    void OnRedeemApproved(const RedeemConfigCSVAutoModel& option);
    // Nothing selected: button greyed, conditions hidden, the balance shown.
    void ResetConditions();
    // Every option's word for where it stands against the balance, the best dish and the request out.
    void RefreshItemStates();

private:
    void SetRedeemButton(bool normal);
    // The option whose request waits for the server's answer; 0 for none.
    int pendingId = 0;
};
