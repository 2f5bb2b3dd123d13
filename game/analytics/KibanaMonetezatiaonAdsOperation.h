/*
 * Ties the impression report to its own route, sent by POST, and holds no state.
 */
#pragma once
// The ad-impression report.
#include "game/network/RequestOperation.h"

namespace KibanaEvent {

class KibanaMonetezatiaonAdsOperation : public RequestOperation {
public:
    std::string Route() const override { return "/zr_report/ads_imp/max"; }
    ::Method Method() const override { return ::Method::Post; }
};

}  // namespace KibanaEvent
