#pragma once
// The dev server: an HTTP server on cpp-httplib with every route of the game's server API,
// state in SQLite. Run it from a thin main (Bind, then Listen) or in-process from a test
// (Start, then Stop).
#include "server/DevServerOptions.h"
#include "server/DevServerSettings.h"
#include "server/FaultInjector.h"
#include "server/ServerClock.h"
#include "server/ServerContext.h"
#include "server/ServerStore.h"

#include <atomic>
#include <memory>
#include <string>
#include <thread>

namespace devserver {

class ConsoleRoutes;
class GatedHttpServer;

class DevServer {
public:
    // Loads the settings and opens the store the options name; none with `error` set.
    static std::unique_ptr<DevServer> Create(const DevServerOptions& options, std::string& error);
    DevServer(const DevServerOptions& options, DevServerSettings settings, std::unique_ptr<ServerStore> store);
    ~DevServer();
    DevServer(const DevServer&) = delete;
    DevServer& operator=(const DevServer&) = delete;

    // Binds the listening socket; afterwards Port() is the real port.
    bool Bind(std::string& error);
    // Serves until Stop(); call after Bind on the thread that should run the server.
    bool Listen();
    // Bind plus Listen on a thread of its own.
    bool Start(std::string& error);
    // Stops serving (from any thread) and joins the thread Start made.
    void Stop();

    // True while Start's thread is serving.
    bool Running() const { return thread_.joinable() && !listenEnded_; }

    int Port() const { return port_; }
    // "HOST:PORT" as a client would write it ("[::1]:8787" for IPv6).
    std::string Address() const;

    ServerClock& Clock() { return clock_; }
    FaultInjector& Faults() { return faults_; }
    ServerStore& Store() { return *store_; }
    const DevServerSettings& Settings() const { return context_.settings; }

private:
    void Configure();

    DevServerOptions options_;
    std::unique_ptr<ServerStore> store_;
    ServerClock clock_;
    FaultInjector faults_;
    ServerContext context_;
    std::unique_ptr<GatedHttpServer> http_;
    std::unique_ptr<ConsoleRoutes> console_;
    std::thread thread_;
    std::atomic<bool> listenEnded_{false};
    int port_ = 0;
    int listenSocket_ = -1;  // the listening socket, as the library created it
};

}  // namespace devserver
