/*
 * Turns a failed exchange into one readable text of state, code and message.
 */
#include "game/network/NetworkError.h"

#include <fmt/format.h>

std::string NetworkError::ToString() const {
    // The :: is needed because inside the class this method hides the free ToString for
    // ErrorState.
    return fmt::format("Request state :{0}\n Return code:{1}\n  message:{2}", ::ToString(state), code, message);
}
