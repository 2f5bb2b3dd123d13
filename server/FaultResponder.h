#pragma once
// Answers a request the way a fault rule says, instead of the route's own handler.
#include "server/FaultRule.h"

#include <httplib.h>

namespace devserver {

class FaultResponder {
public:
    static void Answer(const FaultRule& rule, const httplib::Request& req, httplib::Response& res);
};

}  // namespace devserver
