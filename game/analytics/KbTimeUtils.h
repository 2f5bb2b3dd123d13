#pragma once
// The event client's clock.
#include <cstdint>

namespace KibanaEvent {

class KbTimeUtils {
public:
    // The device's current time in milliseconds since 1970-01-01 00:00 UTC.
    static std::int64_t GetCurrentUTCMilliSeconds();
};

}  // namespace KibanaEvent
