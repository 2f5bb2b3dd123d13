#pragma once
// The activity report body. Computed members first (read when the body is written), then the stored fields.
#include "game/network/RequestInput.h"

#include <cstdint>
#include <string>

class ReportActiveRequestInput : public RequestInput {
protected:
    void WriteMembers(RequestBodyWriter& writer) const override;
};
