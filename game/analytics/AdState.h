#pragma once
// Stages of an ad for the internal reporter; the member name is sent as `ad_stage`.
#include <string>

namespace KibanaEvent {

enum class AdState { request = 0, request_result = 1, impression = 2, impression_result = 3 };

inline std::string AdStateName(AdState state) {
    switch (state) {
        case AdState::request: return "request";
        case AdState::request_result: return "request_result";
        case AdState::impression: return "impression";
        case AdState::impression_result: return "impression_result";
    }
    return "request";
}

}  // namespace KibanaEvent
