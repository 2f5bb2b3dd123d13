#pragma once
// A tiny HTTP server on a free loopback port, run on its own threads inside a test. It records
// every request and answers through a handler the test sets (200 "{}" until then), with faults on
// request: a delay, any status, a body cut off mid-way (the connection closes early).
#include <chrono>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace testing_support {

class LocalHttpServer {
public:
    struct Received {
        std::string method;
        std::string path;  // without the query
        std::string body;
        std::multimap<std::string, std::string> headers;  // names in lower case
        std::multimap<std::string, std::string> query;   // decoded
        // Value of a header or query member; "" when absent.
        std::string Header(const std::string& lowerName) const;
        std::string Query(const std::string& name) const;
    };
    struct Reply {
        int status = 200;
        std::string body = "{}";
        std::string contentType = "application/json";
        // Held back this long before answering.
        std::chrono::milliseconds delay{0};
        // When set, the full length is announced but only this many bytes are sent.
        std::size_t sendOnly = static_cast<std::size_t>(-1);
    };
    using Handler = std::function<Reply(const Received&)>;

    LocalHttpServer();
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    int port() const;
    // "127.0.0.1:PORT".
    std::string authority() const;
    // Answers every later request (any method, any path).
    void SetHandler(Handler handler);
    // Every request received so far, in arrival order.
    std::vector<Received> requests() const;
    // Requests whose path starts with `prefix`.
    std::size_t Count(const std::string& prefix = "/") const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace testing_support
