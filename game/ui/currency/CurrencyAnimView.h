#pragma once
// The window of the fly-to-counter effect. It starts the collect component from the burst origin
// to the counter of the chosen currency and closes itself when the last icon has arrived. On the
// main view the target follows the live counter ("CashIcon", "MoneyIcon"); the template's target
// stands in where the counter is not found.
#include "game/ui/base/WindowBase.h"
#include "game/ui/currency/CurrencuAniModel.h"

#include <array>
#include <memory>
#include <string>

class UICurrencyCollect;

class CurrencyAnimView : public WindowBase {
public:
    // The main view's counters, by animation type (none for the rose).
    static constexpr std::array<const char*, 3> MAIN_VIEW_COUNTERS = {"CashIcon", "MoneyIcon", ""};

    engine::GameObject* _ItemSpawnParent = nullptr;
    std::array<engine::GameObject*, 3> _ItemMainPos{};
    std::array<engine::GameObject*, 3> _ItemCommonPos{};
    UICurrencyCollect* _UICurrencyCollect = nullptr;
    std::shared_ptr<CurrencuAniModel> currencuAniModel;

    // Object names from the template, resolved when the window is created.
    std::string spawnParentName;
    std::array<std::string, 3> mainPosNames;
    std::array<std::string, 3> commonPosNames;
    std::string collectName;

    void OnCreatWindow() override;
    void OnShowWindow(ContextPtr baseWindowContextData) override;

private:
    // Moves the main-view target onto the live counter, when the main view shows it.
    static void FollowMainViewCounter(engine::GameObject& target, const char* counterName);
};
