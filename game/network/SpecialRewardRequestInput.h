#pragma once
// The mysterious-box reward body. Computed members first (read when the body is written), then the stored fields.
#include "game/network/RequestInput.h"

#include <cstdint>
#include <string>

class SpecialRewardRequestInput : public RequestInput {
protected:
    void WriteMembers(RequestBodyWriter& writer) const override;
};
