#pragma once
// A funnel event: the route takes the bucket, then the event.
#include "game/network/RequestOperation.h"

#include <cstdint>

class ReportFunnelEventOperation : public RequestOperation {
public:
    std::int32_t EventId = 0;
    std::int32_t BucketId = 0;
    std::string Route() const override {
        return "/zr_report/activities/user_key_events/" + std::to_string(BucketId) + "/" + std::to_string(EventId);
    }
    ::Method Method() const override { return ::Method::Post; }
};
