#pragma once
// The hint texts the whole game shows through HintHelper::ShowHintView, in English; the toast
// shows them in the player's language through their keys.
#include <string>
#include <string_view>
#include <utility>

class HintStr {
public:
    static constexpr const char* InvestRewardDoneStr = "Please claim your investment rewards first.";
    static constexpr const char* InvestSuccessfullyStr = "Invest successfully, remember to claim your reward later.";
    static constexpr const char* InvestDoingStr = "You have invested an industry, please try again later.";
    static constexpr const char* InvestAdsStr = "You have run out of your chance today.";
    static constexpr const char* NotEmptyPlateStr = "No empty plate left!";
    static constexpr const char* HighestLevelStr = "Can't throw away the highest level of food.";
    static constexpr const char* NoVideoStr = "No videos now,please try it later or re-open this game";
    static constexpr const char* EmailInvalid = "Please enter the valid email";
    static constexpr const char* RedeemLimit = "You can only get once";
    // After the server approved a cash-out, so the tokens that drop are explained.
    static constexpr const char* RedeemApproved = "Cash-out approved! It will be sent to your e-mail.";
    static constexpr const char* NetworkError = "Network error,please check your network state";
    static constexpr const char* InputInvitationCodeSuccess = "Invitation Code Update Success";
    static constexpr const char* InputInvitationCodeFail = "Invitation Code Update Fail";
    static constexpr const char* Quick_Buy_Tips = "Not enough coins.";
    // Shown the first time the player uses each desktop shortcut key.
    static constexpr const char* MuteKeyHint = "M turns music and sound off and on";
    static constexpr const char* FullScreenKeyHint = "F11 or Alt+Enter switches full screen off and on";

    // "Assets/Resources/Window/HintView.prefab_" + the constant's name for one of the texts
    // above; empty for any other text (it is shown as it stands).
    static std::string KeyOf(std::string_view text) {
        static constexpr std::pair<const char*, const char*> kNames[] = {
            {InvestRewardDoneStr, "InvestRewardDone"},
            {InvestSuccessfullyStr, "InvestSuccessfully"},
            {InvestDoingStr, "InvestDoing"},
            {InvestAdsStr, "InvestAds"},
            {NotEmptyPlateStr, "NotEmptyPlate"},
            {HighestLevelStr, "HighestLevel"},
            {NoVideoStr, "NoVideo"},
            {EmailInvalid, "EmailInvalid"},
            {RedeemLimit, "RedeemLimit"},
            {RedeemApproved, "RedeemApproved"},
            {NetworkError, "NetworkError"},
            {InputInvitationCodeSuccess, "InputInvitationCodeSuccess"},
            {InputInvitationCodeFail, "InputInvitationCodeFail"},
            {Quick_Buy_Tips, "QuickBuyTips"},
            {MuteKeyHint, "MuteKeyHint"},
            {FullScreenKeyHint, "FullScreenKeyHint"},
        };
        for (const auto& [constant, name] : kNames) {
            if (text == constant) return std::string("Assets/Resources/Window/HintView.prefab_") + name;
        }
        return {};
    }
};
