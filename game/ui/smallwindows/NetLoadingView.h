#pragma once
// The rewarded-video loading screen: asks every 0.3 seconds whether the video is ready and, the
// moment it is, closes and lets the caller show it; after 4 seconds it makes a last check and,
// still not ready, closes and reports the failure. It reports one outcome only.
#include "game/ui/base/WindowBase.h"

#include <functional>

class NetLoadingView : public WindowBase {
public:
    static constexpr double WAIT_CHECK_TIME = 0.3;
    static constexpr double TOTAL_CHECK_TIME = 4.0;

    // Whether the rewarded video can be shown now: the ad manager's video object is asked,
    // unless a test installs its own query here.
    static void SetVideoReadyCheck(std::function<bool()> check);

    std::function<void()> onRewardVideoCanShowNow;
    std::function<void()> onRewardVideoLoadingFailure;
    // Game time when the window was created, and of the last check.
    double startTime = 0;
    double lastCheckTime = 0;

    void OnCreatWindow() override;
    void OnShowWindow(ContextPtr baseWindowContextData) override;
    void OnWindowHideShow(ContextPtr baseWindowContextData) override;
    void OnWindowUpdate() override;

private:
    void TakeCallbacks(const ContextPtr& contextData);
    void Check(bool final);
    static bool IsVideoReady();

    bool outcomeReported_ = false;
    static inline std::function<bool()> readyCheck_;
};
