#pragma once
// The cash reward check body. Computed members first (read when the body is written), then the stored fields.
#include "game/network/RequestInput.h"

#include <cstdint>
#include <string>

class CashCheckRequestInput : public RequestInput {
public:
    std::string reward_id;
    std::string reward_type = "redpack";
    double reward_amount = 0;

protected:
    void WriteMembers(RequestBodyWriter& writer) const override;
};
