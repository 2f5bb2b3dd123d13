#pragma once
// How one dev server runs: where it listens, where its state and settings live, and the fault
// options it starts with.
#include "server/FaultRule.h"

#include <string>
#include <vector>

namespace devserver {

struct DevServerOptions {
    std::string bind = "127.0.0.1";
    int port = 8787;  // 0: any free port
    std::string dbPath = "devserver.db";  // ":memory:" keeps nothing
    std::string settingsPath;  // empty: the game's resources/Settings/DevServer.json
    std::string defaultUserType;  // empty: the settings file's DefaultUserType
    bool testControl = false;  // registers the /__test/ routes
    int delayMs = 0;
    std::vector<FaultRule> faults;
    bool logRequests = true;  // one line per answer on the log (method, path, status)
};

}  // namespace devserver
