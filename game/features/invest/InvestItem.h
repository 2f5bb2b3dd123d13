#pragma once
// One business of the invest window. It shows the row's icon, name, period and benefit, and by
// its state against the running investment: the countdown (this row runs), the claim button
// (this row finished), or the invest / video button (with today's video starts left). Taps on a
// row that cannot start show why. It follows OnInvestStateChange.
//
// Objects under the item: "Icon", "Name", "Period", "BenefitIcon", "Benefit", "CountDown",
// "ClaimBtn", "InvestBtn", "VideoBtn", "LeftTimes".
#include "game/config/tables/InvestInfoCSVAutoModel.h"
#include "game/core/ComponentBase.h"
#include "game/rewards/InvestState.h"

#include <cstdint>
#include <string>

namespace engine {
class GameObject;
}

class InvestItem : public ComponentBase {
public:
    static constexpr const char* PERIOD_FORMAT = "{0} mins";
    static constexpr const char* LEFT_TIMES_FORMAT = "Left times : {0}";

    // "{0:D2}:{1:D2}:{2:D2}" of hours, minutes and seconds; negatives read as 0.
    static std::string CountDownText(std::int64_t seconds);
    // The hint a state gives to a row that cannot start; empty for the others.
    static const char* StateHint(InvestState state);

    void Init(const InvestInfoCSVAutoModel& row);
    const InvestInfoCSVAutoModel& Row() const { return row; }
    InvestState State() const { return state; }

    void OnInvestClick();
    void OnVideoClick();
    void OnClaimClick();

    void OnComponentUpdate() override;
    std::vector<Message::MessageName>& AddMessage() override;
    void HandleMessage(const Message::MessageBody& message) override;

private:
    void Bind(const char* name, void (InvestItem::*action)());
    void Refresh();
    void Show(const char* name, bool shown);
    void RefreshCountDown();
    // The hint and the start, from a state of Null.
    void StartInvest();

    InvestInfoCSVAutoModel row;
    InvestState state = InvestState::Null;
    bool initDone = false;
    std::int64_t shownLeftTime = -1;
};
