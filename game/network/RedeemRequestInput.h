#pragma once
// The cash-out body. Computed members first (read when the body is written), then the stored fields.
#include "game/network/RequestInput.h"

#include <cstdint>
#include <string>

class RedeemRequestInput : public RequestInput {
public:
    std::string withdraw_id;
    std::int32_t coins_num = 0;
    double money_num = 0;

protected:
    void WriteMembers(RequestBodyWriter& writer) const override;
};
