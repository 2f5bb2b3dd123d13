#pragma once
// What a failure callback receives: how the exchange ended, the HTTP status (0 without a
// response) and a message. Never carries the request or response body.
#include "game/network/ErrorState.h"

#include <cstdint>
#include <string>

class NetworkError {
public:
    ErrorState state = ErrorState::Unknown;
    std::int32_t code = 0;
    std::string message;

    // "Request state :{0}\n Return code:{1}\n  message:{2}" with the state's name.
    std::string ToString() const;
};
