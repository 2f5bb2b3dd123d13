#pragma once
// The login body; unlike every other body it writes timestamp_milli as a decimal string. Computed members first (read when the body is written), then the stored fields.
#include "game/network/RequestInput.h"

#include <cstdint>
#include <string>

class LoginRequestInput : public RequestInput {
protected:
    void WriteMembers(RequestBodyWriter& writer) const override;
};
