#pragma once
// Attribution counting of rewarded videos: every paid video, and the 1st, 10th, 20th, 50th and
// 100th with their milestone events and server key events.
class MaxAdsPoint {
public:
    // Called after a rewarded video paid and the lifetime count was raised.
    static void WatchVideoEvent();
};
