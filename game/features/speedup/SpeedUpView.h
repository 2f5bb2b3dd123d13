#pragma once
// The speed-up window: one slice of speed-up for free once a day ("ClaimBtn"), otherwise for a
// rewarded video ("VideoBtn"); shows the boost and its length, and while a speed-up runs the
// time left and a bar of it against the most that can be stacked. "CloseBtn" closes it.
#include "game/ui/base/WindowBase.h"

namespace engine {
class UILabel;
class UISprite;
}  // namespace engine

class SpeedUpView : public WindowBase {
public:
    static constexpr const char* FREE_BUTTON = "ClaimBtn";
    static constexpr const char* VIDEO_BUTTON = "VideoBtn";
    static constexpr const char* CLOSE_BUTTON = "CloseBtn";
    static constexpr const char* DESC_LABEL = "DescLabel";
    static constexpr const char* TIME_LABEL = "TimeLabel";
    static constexpr const char* TIME_BAR = "TimeBar";
    static constexpr const char* DESC_FORMAT = "[5A3A22]Speed x{0} in [-][1B7339]{1} mins[-]";
    // Most the bar fills in one frame; it empties at once.
    static constexpr float BAR_STEP = 0.03f;

    // The fill the bar moves toward.
    float targetFill = 0;

    void OnShowWindow(ContextPtr baseWindowContextData) override;
    void OnWindowHideShow(ContextPtr baseWindowContextData) override;
    void OnWindowUpdate() override;
    std::vector<Message::MessageName>& AddMessage() override;
    void HandleMessage(const Message::MessageBody& message) override;

private:
    void Refresh();
    void ShowButtons(bool isFree);
    void RefreshTime();
    void OnFreeClick();
    static void OnVideoClick();

    engine::UILabel* timeLabel = nullptr;
    engine::UISprite* timeBar = nullptr;
};
