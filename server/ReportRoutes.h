#pragma once
// Activity, funnel and key-event reports ("/zr_report/activities/...") and ad-impression
// batches ("/zr_report/ads_imp/max"); every one is stored.
#include "server/ServerContext.h"

#include <httplib.h>

namespace devserver {

class ReportRoutes {
public:
    static void Register(httplib::Server& server, ServerContext& context);
};

}  // namespace devserver
