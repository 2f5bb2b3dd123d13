#pragma once
// The one way a feature plays a rewarded video. One request at a time: a new request replaces
// the callbacks of the one before. On a device, a ready video shows at once; otherwise the video
// loading window waits up to 4 seconds for one. The desktop editor pays at once without an ad.
//
// The success callback runs exactly once per earned reward, after the watched-video counters
// were raised. The failure callback runs when no video became ready in the wait. A video closed
// before its reward calls neither.
#include "game/ads/ShowAdPlace.h"

#include <functional>
#include <string>

using OnVideoPlaySuccess = std::function<void(const std::string& placementId)>;
using OnVideoPlayFail = std::function<void()>;

class VideoHelper {
public:
    static void PlayVideoAd(OnVideoPlaySuccess playRewardVideoSuccess, OnVideoPlayFail playRewardVideoFailure,
                            ShowAdPlace showAdPlaceTemp);

    // The video's close callback: a paid video is counted and reported, then the success
    // callback hears the serving network's name; an unpaid one goes to the failure callback.
    static void VideoCloseCallback(const std::string& placementId, bool isRewarded);
    // The loading window saw the video become ready / gave up.
    static void LoadingVideoSuccess();
    static void LoadingVideoFail();

    // The placement of the current request.
    static ShowAdPlace showAdPlace();

private:
    struct State {
        OnVideoPlaySuccess videoPlaySuccess;
        OnVideoPlayFail videoPlayFail;
        ShowAdPlace showAdPlace = ShowAdPlace::Null;
        bool resetRegistered = false;
    };
    static State& S();
    static void ShowReadyVideo();
    // Counts the video for the daily challenges and achievements (which raises the lifetime
    // count too).
    static void OnVideoWatch();
};
