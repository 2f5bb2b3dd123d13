#pragma once
// Where the server's connections wait, so that slow clients cost no worker. A connection waits
// in one epoll set until a whole request head has arrived (seen without reading it), and only
// then goes to a bounded pool of workers, which answers that one request and hands the
// connection back to wait for its next. A connection that stays idle longer than the
// keep-alive time is closed; one whose request head is not in within the request time gets
// 408. When every worker is busy and the queue is full, the request gets 503; so does a new
// connection beyond the connection limit.
#include "server/ClientConnection.h"
#include "server/DevServerSettings.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

namespace devserver {

class ConnectionGate {
public:
    // Answers one request from the stream; false when the connection must close. `closeAfter`
    // asks for a "Connection: close" answer; `clientClosed` is set when the client asked for it.
    using Serve = std::function<bool(ConnectionStream& stream, bool closeAfter, bool& clientClosed)>;

    // A connection serves at most this many requests before it is closed.
    static constexpr int kMaxRequestsPerConnection = 1000;

    ConnectionGate(const ConnectionLimits& limits, Serve serve);
    ~ConnectionGate();
    ConnectionGate(const ConnectionGate&) = delete;
    ConnectionGate& operator=(const ConnectionGate&) = delete;

    // False when the wait set could not be made (no connection would ever be answered).
    bool Ready() const { return epoll_ >= 0 && wake_ >= 0; }
    // Takes a freshly accepted socket over; never blocks.
    void Admit(int fd);
    // Closes every waiting connection, lets the workers finish the requests they are answering
    // (with "Connection: close") and joins them. Safe to call more than once.
    void Stop();

private:
    enum class Head { Incomplete, Complete, TooLarge, Closed };

    void ReturnToWaiting(std::unique_ptr<ClientConnection> connection);
    void WaitingLoop();
    void StartWaiting(std::unique_ptr<ClientConnection> connection);
    // Looks at what has arrived for this connection without taking it off the socket.
    Head Inspect(ClientConnection& connection);
    void Handle(int fd, unsigned events);
    void Release(int fd);  // leaves the epoll set, the connection stays open
    void Dispatch(std::unique_ptr<ClientConnection> connection);
    void CloseExpired();
    int NextTimeoutMs() const;
    void WorkerLoop();
    void Answer(std::unique_ptr<ClientConnection> connection);

    const ConnectionLimits limits_;
    const Serve serve_;
    int epoll_ = -1;
    int wake_ = -1;
    std::atomic<bool> stopping_{false};
    std::atomic<int> live_{0};  // before the containers below: connections count down into it

    std::mutex incomingMutex_;
    std::vector<std::unique_ptr<ClientConnection>> incoming_;
    // Owned by the waiting thread alone.
    std::unordered_map<int, std::unique_ptr<ClientConnection>> waiting_;
    std::vector<char> peek_;

    std::mutex queueMutex_;
    std::condition_variable queueReady_;
    std::deque<std::unique_ptr<ClientConnection>> queue_;
    int idleWorkers_ = 0;

    std::thread waitingThread_;
    std::vector<std::thread> workers_;
};

}  // namespace devserver
