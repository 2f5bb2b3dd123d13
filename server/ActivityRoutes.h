#pragma once
// The protected game-activity routes: special reward, cash check, redeem and invitation code.
// Each needs the session's bearer token.
#include "server/ServerContext.h"

#include <httplib.h>

#include <string>

namespace devserver {

class ActivityRoutes {
public:
    static void Register(httplib::Server& server, ServerContext& context);
    // An invitation code as the store keeps it: surrounding blanks dropped, letters upper-case.
    static std::string NormaliseCode(const std::string& code);
};

}  // namespace devserver
