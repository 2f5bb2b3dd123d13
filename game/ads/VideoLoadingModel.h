#pragma once
// Context of the video loading window: what to do when the rewarded video becomes ready while
// the window waits, and when it never does.
#include "game/core/windows/BaseWindowContextData.h"

#include <functional>

using OnVideoLoadingFailure = std::function<void()>;

class VideoLoadingModel : public BaseWindowContextData {
public:
    std::function<void()> OnRewardVideoCanShowNow;
    OnVideoLoadingFailure OnRewardVideoLoadingFailure;
};
