#include "game/network/ReportKeyEventRequestInput.h"

#include "game/network/RequestBodyWriter.h"

void ReportKeyEventRequestInput::WriteReportMembers(RequestBodyWriter& writer) const { writer.Add("event_id", event_id); }
