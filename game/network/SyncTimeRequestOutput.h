#pragma once
// The time-sync answer.
#include "game/network/RequestOutput.h"
#include "game/network/ResponseJson.h"
#include "game/network/SyncTimeModel.h"

#include <stdexcept>

class SyncTimeRequestOutput : public RequestOutput {
public:
    SyncTimeModel data;

    // Reads the plain JSON answer; throws when it is not JSON, lacks `data`, has members of
    // other types or carries no time stamp after 1970: a clock of 0 is no server clock.
    static SyncTimeRequestOutput Parse(const std::string& body) {
        SyncTimeRequestOutput result;
        result.output = body;
        result.data = response_json::ReadData<SyncTimeModel>(body);
        if (result.data.timestamp <= 0) throw std::runtime_error("the time-sync answer has no time stamp");
        return result;
    }
};
