#include "game/network/ReportFunnelEventRequestInput.h"

#include "game/network/RequestBodyWriter.h"

void ReportFunnelEventRequestInput::WriteReportMembers(RequestBodyWriter& writer) const {
    writer.Add("event_id", event_id).Add("bucket_id", bucket_id);
}
