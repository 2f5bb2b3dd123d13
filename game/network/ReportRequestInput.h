#pragma once
// Base of the report bodies (the activity report, key and funnel events): who, which app and
// build, on what platform and where, and when, written the same way for every report; then the
// report's own members.
#include "game/network/RequestInput.h"

class ReportRequestInput : public RequestInput {
protected:
    void WriteMembers(RequestBodyWriter& writer) const final;
    // The report's own members, after the shared ones; the activity report has none.
    virtual void WriteReportMembers(RequestBodyWriter& writer) const;
};
