#pragma once
// A funnel event body: the shared report members, then the event and its bucket.
#include "game/network/ReportRequestInput.h"

#include <cstdint>

class ReportFunnelEventRequestInput : public ReportRequestInput {
public:
    std::int32_t event_id = 0;
    std::int32_t bucket_id = 0;

protected:
    void WriteReportMembers(RequestBodyWriter& writer) const override;
};
