#pragma once
// The mysterious-box reward answer.
#include "game/network/SpecialRewardModel.h"
#include "game/network/RequestOutput.h"
#include "game/network/ResponseJson.h"

class SpecialRewardRequestOutput : public RequestOutput {
public:
    SpecialRewardModel data;

    // Reads the plain JSON answer; throws when it is not JSON, lacks `data` or has members of
    // other types.
    static SpecialRewardRequestOutput Parse(const std::string& body) {
        SpecialRewardRequestOutput result;
        result.output = body;
        result.data = response_json::ReadData<SpecialRewardModel>(body);
        return result;
    }
};
