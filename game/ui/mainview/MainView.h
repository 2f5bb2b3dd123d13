#pragma once
// The main screen. The counters, the board and the feature buttons on it are components of their
// own; the window wires the map, mysterious-box and cash-out buttons, keeps the cash-out button
// in step with the login's switches, keeps the mysterious-box button hidden, places the animated
// character and starts the first-run guide one frame after it is shown.
#include "engine/core/Routine.h"
#include "game/ui/base/WindowBase.h"

#include <string>

class MainView : public WindowBase {
public:
    // Seconds between a request to check the mysterious-box guide and the check.
    static constexpr double BOX_GUIDE_DELAY = 0.5;

    // Names of the objects in the template (read from it).
    std::string _MapBtnName = "MapBtn";
    std::string _QuickBuySpriteName = "QuickBuyBtn";
    std::string _MysteriousBoxName = "MysteriousBoxBtn";
    std::string _RedeemBtnName = "RedeemBtn";

    // The objects, found when the window is first shown (none when the template lacks them).
    engine::GameObject* _MapBtn = nullptr;
    engine::GameObject* _QuickBuySprite = nullptr;
    engine::GameObject* _MysteriousBox = nullptr;
    engine::GameObject* _RedeemBtn = nullptr;
    // The character taken from the pool (never given back).
    engine::GameObject* character = nullptr;

    void OnShowWindow(ContextPtr baseWindowContextData) override;
    std::vector<Message::MessageName>& AddMessage() override;
    void HandleMessage(const Message::MessageBody& notification) override;

    // The mysterious-box button stays hidden whatever the user type.
    void UpdateBtnState();

private:
    void BindButtons();
    // Shows the cash-out button exactly when the login's switches say so; returns false (and
    // changes nothing) when no login with switches has arrived.
    bool ApplyRedeemSwitch();
    void PlaceCharacter();
    engine::Routine GuideCheck();
    engine::Routine MysteriousBoxGuideCheck();
};
