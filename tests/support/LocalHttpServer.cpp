/*
 * Runs an httplib server on its own thread and routes GET and POST requests to State::Serve, which
 * records each one, asks the current handler for a Reply and turns that into the response. Server
 * threads and the test share the handler, the record and the stop flag under one mutex. The
 * constructor returns once the server is running; the destructor wakes delayed answers, then stops
 * the server and joins its thread.
 */
#include "LocalHttpServer.h"

#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace testing_support {

// The route and thread lambdas refer to this object, so it must stay at one address until the
// thread is joined.
struct LocalHttpServer::State {
    httplib::Server server;
    std::thread thread;
    int port = 0;
    mutable std::mutex lock;
    std::condition_variable stopping;
    bool stopped = false;
    Handler handler;
    std::vector<Received> received;

    void Serve(const httplib::Request& request, httplib::Response& response) {
        Received r;
        r.method = request.method;
        r.path = request.path;
        r.body = request.body;
        for (const auto& [name, value] : request.headers) {
            std::string lower = name;
            std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            r.headers.emplace(lower, value);
        }
        for (const auto& [name, value] : request.params) r.query.emplace(name, value);
        Handler current;
        {
            // Recording comes before the handler runs, so the handler already finds its own
            // request in requests(). It is copied out and called without the lock, which lets it
            // call back into this server without a deadlock.
            std::lock_guard guard(lock);
            received.push_back(r);
            current = handler;
        }
        const Reply reply = current ? current(r) : Reply{};
        if (reply.delay.count() > 0) {
            // wait_for gives up the lock while it sleeps, so other requests go on meanwhile.
            std::unique_lock wait(lock);
            stopping.wait_for(wait, reply.delay, [this] { return stopped; });
        }
        response.status = reply.status;
        // The default sendOnly is the largest size_t and never gets here; a 10-byte body with
        // sendOnly 4 announces 10 bytes and sends 4.
        if (reply.sendOnly < reply.body.size()) {
            // The provider is called after Serve has returned and `reply` is gone, so it shares
            // ownership of its own copy.
            auto body = std::make_shared<std::string>(reply.body);
            const std::size_t sendOnly = reply.sendOnly;
            response.set_content_provider(body->size(), reply.contentType,
                                          [body, sendOnly](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                              if (offset < sendOnly) sink.write(body->data() + offset, sendOnly - offset);
                                              return false;  // stop here: the connection closes short
                                          });
        } else {
            response.set_content(reply.body, reply.contentType);
        }
    }
};

std::string LocalHttpServer::Received::Header(const std::string& lowerName) const {
    const auto it = headers.find(lowerName);
    return it == headers.end() ? std::string() : it->second;
}

std::string LocalHttpServer::Received::Query(const std::string& name) const {
    const auto it = query.find(name);
    return it == query.end() ? std::string() : it->second;
}

LocalHttpServer::LocalHttpServer() : state_(std::make_unique<State>()) {
    State& s = *state_;
    auto serve = [&s](const httplib::Request& request, httplib::Response& response) { s.Serve(request, response); };
    s.server.set_keep_alive_timeout(1);
    s.server.Get(".*", serve);
    s.server.Post(".*", serve);
    s.port = s.server.bind_to_any_port("127.0.0.1");
    if (s.port <= 0) throw std::runtime_error("LocalHttpServer: no free loopback port");
    s.thread = std::thread([&s] { s.server.listen_after_bind(); });
    while (!s.server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LocalHttpServer::~LocalHttpServer() {
    {
        // Setting the flag under the lock keeps a delayed answer from testing it, missing the
        // notification and sleeping out its full delay.
        std::lock_guard guard(state_->lock);
        state_->stopped = true;
    }
    state_->stopping.notify_all();
    state_->server.stop();
    if (state_->thread.joinable()) state_->thread.join();
}

int LocalHttpServer::port() const { return state_->port; }
std::string LocalHttpServer::authority() const { return "127.0.0.1:" + std::to_string(state_->port); }

void LocalHttpServer::SetHandler(Handler handler) {
    std::lock_guard guard(state_->lock);
    state_->handler = std::move(handler);
}

std::vector<LocalHttpServer::Received> LocalHttpServer::requests() const {
    std::lock_guard guard(state_->lock);
    return state_->received;
}

std::size_t LocalHttpServer::Count(const std::string& prefix) const {
    std::lock_guard guard(state_->lock);
    // rfind from position 0 can match only at the start: "/a" counts "/a" and "/ab" but not
    // "/b/a".
    return static_cast<std::size_t>(std::count_if(state_->received.begin(), state_->received.end(),
                                                  [&](const Received& r) { return r.path.rfind(prefix, 0) == 0; }));
}

}  // namespace testing_support
