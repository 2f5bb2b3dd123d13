/*
 * Holds the fixed table that ties window IDs to template paths and searches it for a single path.
 * UICenterMasterManager copies the IDs to learn which windows it controls, and asks for a path
 * when a window it must show is not loaded.
 */
#include "game/ui/manager/UIResourceDefine.h"

const std::vector<std::pair<WindowID, std::string>>& UIResourceDefine::windowPrefabPath() {
    // Built on the first call and constant from then on, so references to the table and pointers
    // into it stay valid while the program runs. Adding a row is also what puts a window under the
    // manager's control.
    static const std::vector<std::pair<WindowID, std::string>> paths = {
        {WindowID::MainView, "Windows/MainView"},
        {WindowID::ShopView, "Windows/ShopView"},
        {WindowID::InvestView, "Windows/InvestView"},
        {WindowID::HintView, "Windows/HintView"},
        {WindowID::TurnTableView, "Windows/TurnTableView"},
        {WindowID::SpeedUpView, "Windows/SpeedUpView"},
        {WindowID::TaskView, "Windows/TaskView"},
        {WindowID::Loading, "Windows/LoadingView"},
        {WindowID::CurrencyAnimView, "Windows/CurrencyAnimView"},
        {WindowID::OfflineView, "Windows/OfflineView"},
        {WindowID::LevelUpView, "Windows/LevelUpView"},
        {WindowID::UnlockFoodView, "Windows/UnlockFoodView"},
        {WindowID::CheckInView, "Windows/CheckInView"},
        {WindowID::RewardView, "Windows/RewardView"},
        {WindowID::RedeemView, "Windows/RedeemView"},
        {WindowID::UnlockUserLevelUpView, "Windows/UnlockUserLevelUpView"},
        {WindowID::EmailView, "Windows/EmailView"},
        {WindowID::GuideView, "Windows/GuideView"},
        {WindowID::WarningView, "Windows/WarningView"},
        {WindowID::SettingView, "Windows/SettingView"},
        {WindowID::RateUsView, "Windows/RateUsView"},
        {WindowID::MysteriousBoxView, "Windows/MysteriousBoxView"},
        {WindowID::WaitingView, "Windows/WaitingView"},
        {WindowID::MysteriousRewardView, "Windows/MysteriousRewardView"},
        {WindowID::TurnTableInfoView, "Windows/TrunTableInfoView"},
        {WindowID::MilestoneView, "Windows/MilestoneView"},
        {WindowID::RaffleView, "Windows/RaffleView"},
        {WindowID::NetLoadingView, "Windows/NetLoadingView"},
    };
    return paths;
}

const std::string* UIResourceDefine::PathOf(WindowID id) {
    // Binding by reference matters: `path` is the string inside the table, so its address can be
    // returned, whereas a copy would be gone after the loop step. The first matching row wins.
    for (const auto& [key, path] : windowPrefabPath()) {
        if (key == id) return &path;
    }
    return nullptr;
}
