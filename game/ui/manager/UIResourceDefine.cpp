/*
 * Builds the ordered table of window IDs and template paths from two sources, the fixed own
 * windows and those registered at run time. Register and ClearRegistered change only the
 * registered list and then call Rebuild, which merges and sorts both into the table that readers
 * see. The first read builds that table if no registration has done so.
 */
#include "game/ui/manager/UIResourceDefine.h"

#include <algorithm>
#include <iterator>

namespace {

using Table = std::vector<std::pair<WindowID, std::string>>;

// The windows of the window layer itself.
const Table& OwnWindows() {
    static const Table own = {
        {WindowID::MainView, "Windows/MainView"},
        {WindowID::HintView, "Windows/HintView"},
        {WindowID::Loading, "Windows/LoadingView"},
        {WindowID::CurrencyAnimView, "Windows/CurrencyAnimView"},
        {WindowID::UnlockUserLevelUpView, "Windows/UnlockUserLevelUpView"},
        {WindowID::WarningView, "Windows/WarningView"},
        {WindowID::SettingView, "Windows/SettingView"},
        {WindowID::RateUsView, "Windows/RateUsView"},
        {WindowID::WaitingView, "Windows/WaitingView"},
        {WindowID::RaffleView, "Windows/RaffleView"},
        {WindowID::NetLoadingView, "Windows/NetLoadingView"},
    };
    return own;
}

// The order of the table, whichever feature registers a window and when.
constexpr WindowID kOrder[] = {
    WindowID::MainView,      WindowID::ShopView,         WindowID::InvestView,         WindowID::HintView,
    WindowID::TurnTableView, WindowID::SpeedUpView,      WindowID::TaskView,           WindowID::Loading,
    WindowID::CurrencyAnimView, WindowID::OfflineView,   WindowID::LevelUpView,        WindowID::UnlockFoodView,
    WindowID::CheckInView,   WindowID::RewardView,       WindowID::RedeemView,         WindowID::UnlockUserLevelUpView,
    WindowID::EmailView,     WindowID::GuideView,        WindowID::WarningView,        WindowID::SettingView,
    WindowID::RateUsView,    WindowID::MysteriousBoxView, WindowID::WaitingView,       WindowID::MysteriousRewardView,
    WindowID::TurnTableInfoView, WindowID::MilestoneView, WindowID::RaffleView,        WindowID::NetLoadingView,
};

// An ID missing from kOrder gets the array's length, 28, one past the last known rank, so it sorts
// behind all known IDs.
std::size_t Rank(WindowID id) {
    const auto* found = std::find(std::begin(kOrder), std::end(kOrder), id);
    return static_cast<std::size_t>(found - std::begin(kOrder));
}

// A static inside a function is created at first use, so Register works even when called during
// the start-up of other static objects.
Table& Registered() {
    static Table registered;
    return registered;
}

Table& Merged() {
    static Table merged;
    return merged;
}

// Starts from a copy of the own windows, so a registered path can replace one of theirs without
// changing the original. If ShopView is registered, it is appended and then sorted by its rank 1
// between MainView (0) and HintView (3).
void Rebuild() {
    Table& merged = Merged();
    merged = OwnWindows();
    for (const auto& entry : Registered()) {
        auto same = std::find_if(merged.begin(), merged.end(), [&](const auto& e) { return e.first == entry.first; });
        if (same != merged.end()) same->second = entry.second;
        else merged.push_back(entry);
    }
    // Stable: the IDs outside the order keep their registration order at the end.
    std::stable_sort(merged.begin(), merged.end(), [](const auto& a, const auto& b) { return Rank(a.first) < Rank(b.first); });
}

}  // namespace

const std::vector<std::pair<WindowID, std::string>>& UIResourceDefine::windowPrefabPath() {
    if (Merged().empty()) Rebuild();
    return Merged();
}

// The pointer leads into the merged table, which Rebuild overwrites: use it before the next
// Register or ClearRegistered, and do not store it.
const std::string* UIResourceDefine::PathOf(WindowID id) {
    for (const auto& [key, path] : windowPrefabPath()) {
        if (key == id) return &path;
    }
    return nullptr;
}

void UIResourceDefine::Register(WindowID id, std::string path) {
    Table& registered = Registered();
    auto same = std::find_if(registered.begin(), registered.end(), [&](const auto& e) { return e.first == id; });
    if (same != registered.end()) same->second = std::move(path);
    else registered.emplace_back(id, std::move(path));
    Rebuild();
}

void UIResourceDefine::ClearRegistered() {
    // Clearing the list alone would change nothing for readers, as the merged table is not empty
    // and would be served as it was.
    Registered().clear();
    Rebuild();
}
