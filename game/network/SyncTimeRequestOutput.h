#pragma once
// The time-sync answer.
#include "game/network/SyncTimeModel.h"
#include "game/network/RequestOutput.h"
#include "game/network/ResponseJson.h"

class SyncTimeRequestOutput : public RequestOutput {
public:
    SyncTimeModel data;

    // Reads the plain JSON answer; throws when it is not JSON, lacks `data` or has members of
    // other types.
    static SyncTimeRequestOutput Parse(const std::string& body) {
        SyncTimeRequestOutput result;
        result.output = body;
        result.data = response_json::ReadData<SyncTimeModel>(body);
        return result;
    }
};
