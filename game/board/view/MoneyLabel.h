#pragma once
// The coin counter of the main screen: the coin balance and the income per second under it.
#include "game/board/view/TemplateRefs.h"
#include "game/core/ComponentBase.h"

namespace engine {
class UILabel;
}

class MoneyLabel : public ComponentBase, public TemplateRefs {
public:
    static constexpr const char* ProfitPerSec = "{0}/s";

    engine::UILabel* _MoneyLabel = nullptr;
    engine::UILabel* _ProfitLabel = nullptr;

    void OnComponentAwake() override;
    void OnComponentInit() override;
    std::vector<Message::MessageName>& AddMessage() override;
    void HandleMessage(const Message::MessageBody& message) override;

private:
    void ShowMoney();
    void ShowProfit();
};
