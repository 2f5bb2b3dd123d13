#pragma once
// A key event body. Computed members first (read when the body is written), then the stored fields.
#include "game/network/RequestInput.h"

#include <cstdint>
#include <string>

class ReportKeyEventRequestInput : public RequestInput {
public:
    std::int32_t event_id = 0;

protected:
    void WriteMembers(RequestBodyWriter& writer) const override;
};
