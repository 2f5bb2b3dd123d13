#pragma once
// Callback types of the request layer. Any of them may be empty.
#include "game/network/NetworkError.h"

#include <functional>
#include <string>

// Receives the typed output of a request.
template <typename TOutput>
using RequestSuccess = std::function<void(const TOutput&)>;
// Receives the error of a failed request.
using RequestFail = std::function<void(const NetworkError&)>;
// Manager level: receives the response body text.
using OnSuccess = std::function<void(const std::string&)>;
// Manager level: receives the error of a failed request.
using OnFail = std::function<void(const NetworkError&)>;
