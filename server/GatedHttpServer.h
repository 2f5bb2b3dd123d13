#pragma once
// The HTTP library's server with its connections handed to a ConnectionGate: the library's
// listening thread accepts and passes each socket on at once, and the gate decides when a
// worker reads and answers a request. Routing, handlers and answers stay the library's.
#include "server/ConnectionGate.h"
#include "server/DevServerSettings.h"

#include <httplib.h>

namespace devserver {

class GatedHttpServer : public httplib::Server {
public:
    explicit GatedHttpServer(const ConnectionLimits& limits);
    ~GatedHttpServer() override;

    bool Ready() const { return gate_.Ready(); }
    // Closes the connections and joins the gate's threads; call after stop() and after the
    // listening thread has ended.
    void StopConnections() { gate_.Stop(); }

private:
    // Called by the listening thread for every accepted socket.
    bool process_and_close_socket(socket_t sock) override;

    ConnectionGate gate_;
};

}  // namespace devserver
