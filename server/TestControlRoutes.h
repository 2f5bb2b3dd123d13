#pragma once
// The test-control interface under "/__test/": fault options, the clock, per-user user types and
// a read-only view of what the server stored. Registered only with --test-control, answers only
// loopback peers (403 otherwise), and is never subject to the fault options itself.
#include "server/ServerContext.h"

#include <httplib.h>

#include <string_view>

namespace devserver {

class TestControlRoutes {
public:
    static constexpr std::string_view kPrefix = "/__test/";

    static void Register(httplib::Server& server, ServerContext& context);
    static bool IsControlPath(std::string_view path) { return path.substr(0, kPrefix.size()) == kPrefix; }
};

}  // namespace devserver
