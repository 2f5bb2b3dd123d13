/*
 * Translates window IDs to their names and back through one constant table. Both directions scan
 * it from the top, so an added ID needs just one new row here to work both ways.
 */
#include "game/core/windows/WindowID.h"

#include <array>
#include <utility>

namespace {

// The size is written by hand: too small fails to compile, while too large leaves zeroed rows, and
// an empty name would then be found as Invaild.
constexpr std::array<std::pair<WindowID, std::string_view>, 29> kNames{{
    {WindowID::Invaild, "Invaild"},
    {WindowID::Loading, "Loading"},
    {WindowID::MainView, "MainView"},
    {WindowID::ShopView, "ShopView"},
    {WindowID::InvestView, "InvestView"},
    {WindowID::HintView, "HintView"},
    {WindowID::TurnTableView, "TurnTableView"},
    {WindowID::SpeedUpView, "SpeedUpView"},
    {WindowID::TaskView, "TaskView"},
    {WindowID::CurrencyAnimView, "CurrencyAnimView"},
    {WindowID::OfflineView, "OfflineView"},
    {WindowID::LevelUpView, "LevelUpView"},
    {WindowID::UnlockFoodView, "UnlockFoodView"},
    {WindowID::CheckInView, "CheckInView"},
    {WindowID::RewardView, "RewardView"},
    {WindowID::RedeemView, "RedeemView"},
    {WindowID::UnlockUserLevelUpView, "UnlockUserLevelUpView"},
    {WindowID::EmailView, "EmailView"},
    {WindowID::GuideView, "GuideView"},
    {WindowID::WarningView, "WarningView"},
    {WindowID::SettingView, "SettingView"},
    {WindowID::RateUsView, "RateUsView"},
    {WindowID::MysteriousBoxView, "MysteriousBoxView"},
    {WindowID::WaitingView, "WaitingView"},
    {WindowID::MysteriousRewardView, "MysteriousRewardView"},
    {WindowID::TurnTableInfoView, "TurnTableInfoView"},
    {WindowID::NetLoadingView, "NetLoadingView"},
    {WindowID::MilestoneView, "MilestoneView"},
    {WindowID::RaffleView, "RaffleView"},
}};

}  // namespace

std::string WindowIDName(WindowID id) {
    for (const auto& [value, name] : kNames) {
        if (value == id) return std::string(name);
    }
    // This text does not convert back: 33 gives "33", for which WindowIDFromName finds nothing.
    return std::to_string(static_cast<std::int32_t>(id));
}

std::optional<WindowID> WindowIDFromName(std::string_view name) {
    for (const auto& [value, text] : kNames) {
        // The match is exact and case-sensitive, so "mainview" yields none.
        if (text == name) return value;
    }
    return std::nullopt;
}
