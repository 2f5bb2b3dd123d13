/*
 * Supplies the route and the POST verb for one report; `::Method` is qualified because the member
 * function hides the type.
 */
#pragma once
// The internal ad-stage report.
#include "game/network/RequestOperation.h"

namespace KibanaEvent {

class KibanaInternalAdsOperation : public RequestOperation {
public:
    std::string Route() const override { return "/zr_report/ads_play"; }
    ::Method Method() const override { return ::Method::Post; }
};

}  // namespace KibanaEvent
