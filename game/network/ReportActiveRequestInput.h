#pragma once
// The activity report body: the shared report members only.
#include "game/network/ReportRequestInput.h"

class ReportActiveRequestInput : public ReportRequestInput {};
