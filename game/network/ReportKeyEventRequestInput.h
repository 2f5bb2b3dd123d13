#pragma once
// A key event body: the shared report members, then the event.
#include "game/network/ReportRequestInput.h"

#include <cstdint>

class ReportKeyEventRequestInput : public ReportRequestInput {
public:
    std::int32_t event_id = 0;

protected:
    void WriteReportMembers(RequestBodyWriter& writer) const override;
};
