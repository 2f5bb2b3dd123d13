/*
 * Reads the event client's time from the engine's replaceable wall clock.
 */
#include "game/analytics/KbTimeUtils.h"

#include "engine/core/WallClock.h"

namespace KibanaEvent {

std::int64_t KbTimeUtils::GetCurrentUTCMilliSeconds() { return engine::WallClock::Current().UtcMillis(); }

}  // namespace KibanaEvent
