/*
 * Moves the shared clock fields on by one frame, treating a negative step as zero and scaling only
 * game time.
 */
#include "engine/core/Time.h"

namespace engine {

double Time::Advance(double realDelta) {
    if (realDelta < 0) realDelta = 0;
    realtime_ += realDelta;
    deltaTime_ = realDelta * timeScale_;
    time_ += deltaTime_;
    ++frameCount_;
    return deltaTime_;
}

void Time::Reset() {
    time_ = 0;
    deltaTime_ = 0;
    realtime_ = 0;
    timeScale_ = 1;
    frameCount_ = 0;
}

}  // namespace engine
