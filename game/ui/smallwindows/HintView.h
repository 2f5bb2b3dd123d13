#pragma once
// The toast hint: shows the text of its HintModel and closes itself 1.6 seconds of game time
// after it was shown; for a player who keeps windows open it waits until tapped (or replaced).
#include "game/ui/base/WindowBase.h"

namespace engine {
class UILabel;
}

class HintView : public WindowBase {
public:
    // Seconds of game time the toast stays up.
    static constexpr double SHOW_SECONDS = 1.6;
    // Name of the label object in the template.
    static constexpr const char* LABEL = "HintLabel";
    // The toast's panel, which a waiting toast is tapped on.
    static constexpr const char* CONTENT = "Content";

    // The label showing the text (found by name when the window is created).
    engine::UILabel* label = nullptr;
    // Game time of the last show.
    double openWindowTime = 0;

    void OnCreatWindow() override;
    void OnShowWindow(ContextPtr baseWindowContextData) override;
    void OnWindowHideShow(ContextPtr baseWindowContextData) override;
    void OnWindowUpdate() override;
    // Closes the toast now (the tap on a waiting one).
    void Dismiss();

private:
    void Show(const ContextPtr& contextData);
    // Makes the label and its bubble as tall as the text needs (never below the template's).
    void FitBubble();
    int designedLabelHeight_ = 0;
    int designedBubbleHeight_ = 0;
    bool closeRequested_ = false;
    bool waits_ = false;
    double showSeconds_ = SHOW_SECONDS;
};
