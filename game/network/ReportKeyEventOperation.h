/*
 * Builds a POST path that ends in the event number, so EventId 12 gives ".../user_key_events/12".
 */
#pragma once
// A key event.
#include "game/network/RequestOperation.h"

#include <cstdint>

class ReportKeyEventOperation : public RequestOperation {
public:
    // Set this before Route() is read; the default 0 is put into the path like any other number.
    std::int32_t EventId = 0;
    std::string Route() const override {
        return "/zr_report/activities/user_key_events/" + std::to_string(EventId);
    }
    ::Method Method() const override { return ::Method::Post; }
};
