#include "server/GatedHttpServer.h"

#include <functional>

namespace devserver {
namespace {

// The listening thread's queue: it only hands the socket to the gate, which never blocks.
class HandOverQueue : public httplib::TaskQueue {
public:
    void enqueue(std::function<void()> fn) override { fn(); }
    void shutdown() override {}
};

}  // namespace

GatedHttpServer::GatedHttpServer(const ConnectionLimits& limits)
    : gate_(limits, [this](ConnectionStream& stream, bool closeAfter, bool& clientClosed) {
          return process_request(stream, closeAfter, clientClosed, nullptr);
      }) {
    new_task_queue = [] { return new HandOverQueue; };
    // What the answers' Keep-Alive header announces; the gate enforces both.
    set_keep_alive_timeout((limits.keepAliveTimeoutMs + 999) / 1000);
    set_keep_alive_max_count(ConnectionGate::kMaxRequestsPerConnection);
    set_tcp_nodelay(true);
}

GatedHttpServer::~GatedHttpServer() { gate_.Stop(); }

bool GatedHttpServer::process_and_close_socket(socket_t sock) {
    gate_.Admit(sock);
    return true;
}

}  // namespace devserver
