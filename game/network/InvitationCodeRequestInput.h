#pragma once
// The invitation code body. Computed members first (read when the body is written), then the stored fields.
#include "game/network/RequestInput.h"

#include <cstdint>
#include <string>

class InvitationCodeRequestInput : public RequestInput {
public:
    std::string lk_code;

protected:
    void WriteMembers(RequestBodyWriter& writer) const override;
};
