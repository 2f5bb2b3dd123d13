#pragma once
// The user-type answer.
#include "game/network/UserTypeModel.h"
#include "game/network/RequestOutput.h"
#include "game/network/ResponseJson.h"

class UserTypeRequestOutput : public RequestOutput {
public:
    UserTypeModel data;

    // Reads the plain JSON answer; throws when it is not JSON, lacks `data` or has members of
    // other types.
    static UserTypeRequestOutput Parse(const std::string& body) {
        UserTypeRequestOutput result;
        result.output = body;
        result.data = response_json::ReadData<UserTypeModel>(body);
        return result;
    }
};
