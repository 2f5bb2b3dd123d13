/*
 * Supplies a fixed POST endpoint; app and user details belong in the body, not in the path.
 */
#pragma once
// The activity report.
#include "game/network/RequestOperation.h"

class ReportActiveOperation : public RequestOperation {
public:
    std::string Route() const override {
        return "/zr_report/activities/user_active";
    }
    ::Method Method() const override { return ::Method::Post; }
};
