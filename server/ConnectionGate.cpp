/*
 * Keeps connections on one epoll thread until a whole request head has arrived, so that slow or
 * idle clients occupy no worker. A connection travels from Admit through incoming_ to the waiting
 * thread, which inspects it and queues it for a worker; Answer serves it and sends it back to
 * waiting if it is kept alive. It is passed along as a unique_ptr, and dropping that pointer
 * closes the socket. incoming_ and queue_ have a mutex each, while waiting_ and peek_ are used by
 * the waiting thread alone and need none.
 */
#include "server/ConnectionGate.h"

#include "engine/core/Log.h"

#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <string_view>

namespace devserver {
namespace {

using Clock = ClientConnection::Clock;

// A request head longer than this is refused (431); a login's is a few hundred bytes.
constexpr std::size_t kMaxHead = 64 * 1024;
// How long a client may take to accept an answer.
constexpr std::chrono::milliseconds kWriteTimeout{5000};

// The largest body skipped to keep a connection open; a longer unread one closes it.
constexpr long long kMaxSkip = 1024 * 1024;

// Where a request head ends (after its blank line), or npos while it is not all in.
std::size_t HeadEnd(std::string_view bytes) {
    // "GET / HTTP/1.1\r\n\r\n" has its blank line at 14 and gives 18. Since npos is the largest
    // value, the comparison below picks the earlier ending or the only one found.
    const std::size_t crlf = bytes.find("\r\n\r\n");
    const std::size_t lf = bytes.find("\n\n");
    if (crlf == std::string_view::npos && lf == std::string_view::npos) return std::string_view::npos;
    return crlf < lf ? crlf + 4 : lf + 2;
}

// Only the text is lowered, so the prefix has to be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

// Head plus body as the head announces it; -1 for a chunked body or a length it cannot read.
long long RequestSize(std::string_view head) {
    long long body = 0;
    for (std::size_t at = 0; at < head.size();) {
        std::size_t end = head.find('\n', at);
        if (end == std::string_view::npos) end = head.size();
        const std::string_view line = head.substr(at, end - at);
        at = end + 1;
        // With a transfer encoding the length is not in the head, so a Content-Length does not
        // matter.
        if (StartsWithNoCase(line, "transfer-encoding:")) return -1;
        if (!StartsWithNoCase(line, "content-length:")) continue;
        std::string_view value = line.substr(15);
        while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
        while (!value.empty() && (value.back() == '\r' || value.back() == ' ')) value.remove_suffix(1);
        // Twelve digits at most keep the sum below far from overflowing a long long.
        if (value.empty() || value.size() > 12) return -1;
        body = 0;
        for (char c : value) {
            if (c < '0' || c > '9') return -1;
            body = body * 10 + (c - '0');
        }
    }
    // Without a Content-Length the body counts as empty. A head of 200 bytes announcing 50 gives
    // 250.
    return static_cast<long long>(head.size()) + body;
}

}  // namespace

ConnectionGate::ConnectionGate(const ConnectionLimits& limits, Serve serve)
    : limits_(limits), serve_(std::move(serve)), peek_(kMaxHead) {
    // Both descriptors have to exist before the threads start, as the waiting thread uses them at
    // once.
    epoll_ = epoll_create1(EPOLL_CLOEXEC);
    wake_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (epoll_ < 0 || wake_ < 0) {
        engine::Log::Error("devserver: cannot create the connection wait set");
    } else {
        epoll_event event{};
        event.events = EPOLLIN;
        event.data.fd = wake_;
        epoll_ctl(epoll_, EPOLL_CTL_ADD, wake_, &event);
    }
    waitingThread_ = std::thread([this] { WaitingLoop(); });
    for (int i = 0; i < limits_.workers; ++i) workers_.emplace_back([this] { WorkerLoop(); });
}

ConnectionGate::~ConnectionGate() {
    // The threads must have ended before the descriptors they use are closed.
    Stop();
    if (epoll_ >= 0) close(epoll_);
    if (wake_ >= 0) close(wake_);
}

void ConnectionGate::Admit(int fd) {
    // Wrapping the descriptor first means that each early return below also closes it.
    auto connection = std::make_unique<ClientConnection>(fd, live_);
    if (stopping_) return;
    // live_ already counts this connection: with a limit of 100, the 101st is refused.
    if (live_ > limits_.maxConnections) {
        connection->RefuseWith(503, "too many connections");
        return;
    }
    connection->deadline = Clock::now() + std::chrono::milliseconds(limits_.requestTimeoutMs);
    ReturnToWaiting(std::move(connection));
}

void ConnectionGate::ReturnToWaiting(std::unique_ptr<ClientConnection> connection) {
    if (stopping_) return;
    {
        std::lock_guard lock(incomingMutex_);
        // Stored before the eventfd is written, so the waiting thread finds it when it wakes.
        incoming_.push_back(std::move(connection));
    }
    const std::uint64_t one = 1;
    (void)!write(wake_, &one, sizeof one);
}

void ConnectionGate::Stop() {
    // Only the first call signals; the joinable checks let later calls, such as the destructor's,
    // pass through.
    if (!stopping_.exchange(true)) {
        const std::uint64_t one = 1;
        (void)!write(wake_, &one, sizeof one);
        // A worker holds this mutex from testing its condition until it sleeps. Taking it here
        // keeps the notification from falling into that gap and being missed.
        std::lock_guard lock(queueMutex_);
        queueReady_.notify_all();
    }
    if (waitingThread_.joinable()) waitingThread_.join();
    for (auto& worker : workers_) {
        if (worker.joinable()) worker.join();
    }
    std::lock_guard lock(queueMutex_);
    queue_.clear();
}

void ConnectionGate::WaitingLoop() {
    epoll_event events[64];
    while (!stopping_) {
        // The wait ends at the nearest deadline at the latest, so CloseExpired runs on time even
        // when no socket has news.
        const int n = epoll_wait(epoll_, events, 64, NextTimeoutMs());
        if (n < 0 && errno != EINTR) break;
        for (int i = 0; i < n; ++i) {
            if (events[i].data.fd == wake_) {
                // Reading resets the counter. Several arrivals can share one wake-up, which is why
                // the whole list is taken below.
                std::uint64_t count;
                (void)!read(wake_, &count, sizeof count);
                std::vector<std::unique_ptr<ClientConnection>> arrived;
                {
                    std::lock_guard lock(incomingMutex_);
                    arrived.swap(incoming_);
                }
                for (auto& connection : arrived) StartWaiting(std::move(connection));
            } else {
                Handle(events[i].data.fd, events[i].events);
            }
        }
        CloseExpired();
    }
    waiting_.clear();
    std::lock_guard lock(incomingMutex_);
    incoming_.clear();
}

void ConnectionGate::StartWaiting(std::unique_ptr<ClientConnection> connection) {
    const int fd = connection->Fd();
    epoll_event event{};
    // Edge-triggered, because Inspect only peeks: the bytes of a half-received head stay in the
    // socket, and level triggering would report them over and over.
    event.events = EPOLLIN | EPOLLRDHUP | EPOLLET;
    event.data.fd = fd;
    if (epoll_ctl(epoll_, EPOLL_CTL_ADD, fd, &event) != 0) return;  // closes it
    waiting_[fd] = std::move(connection);
    // A pipelined request may be in the connection's buffer already, where no edge announces it.
    Handle(fd, EPOLLIN);
}

ConnectionGate::Head ConnectionGate::Inspect(ClientConnection& connection) {
    const std::string_view buffered = connection.Buffered();
    // MSG_PEEK leaves the head in the socket, where the worker's stream reads it later.
    const ssize_t n = recv(connection.Fd(), peek_.data(), peek_.size(), MSG_PEEK | MSG_DONTWAIT);
    if (n == 0 && buffered.empty()) return Head::Closed;
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) return Head::Closed;
    const std::size_t got = n > 0 ? static_cast<std::size_t>(n) : 0;
    if (got == 0 && buffered.empty()) return Head::Incomplete;
    // Marks the first byte of a request. A new connection keeps the deadline set by Admit, so the
    // time before its first byte counts too.
    if (!connection.requestStarted) {
        connection.requestStarted = true;
        // A kept-alive connection's next request gets the whole request time from its first byte.
        if (connection.requestsServed > 0) {
            connection.deadline = Clock::now() + std::chrono::milliseconds(limits_.requestTimeoutMs);
        }
    }
    std::string joined;
    std::string_view bytes(peek_.data(), got);
    // The head may begin in bytes an earlier read took past its own request; those come first,
    // followed by what the socket holds.
    if (!buffered.empty()) {
        joined.assign(buffered);
        joined.append(peek_.data(), got);
        bytes = joined;
    }
    const std::size_t end = HeadEnd(bytes);
    if (end != std::string_view::npos) {
        connection.requestSize = RequestSize(bytes.substr(0, end));
        return Head::Complete;
    }
    // No end within 64 KiB means too large; peek_ holds no more than that, so waiting longer would
    // not help.
    return bytes.size() >= kMaxHead ? Head::TooLarge : Head::Incomplete;
}

void ConnectionGate::Handle(int fd, unsigned events) {
    auto it = waiting_.find(fd);
    // The connection may already have left in this round, for example when StartWaiting handled
    // it.
    if (it == waiting_.end()) return;
    const Head head = (events & EPOLLERR) ? Head::Closed : Inspect(*it->second);
    // A client that closed its sending side after a complete head is still answered; only an
    // incomplete one is given up.
    if (head == Head::Incomplete && !(events & (EPOLLRDHUP | EPOLLHUP))) return;
    auto connection = std::move(it->second);
    waiting_.erase(it);
    // Taken out of the wait set before a worker gets it, since StartWaiting could not add the
    // descriptor again if it were still registered.
    Release(fd);
    switch (head) {
        case Head::Complete:
            connection->AcknowledgeNow();
            Dispatch(std::move(connection));
            return;
        case Head::TooLarge:
            connection->RefuseWith(431, "request head too large");
            return;
        case Head::Incomplete:  // the client stopped sending partway through
        case Head::Closed:
            return;
    }
}

void ConnectionGate::Release(int fd) { epoll_ctl(epoll_, EPOLL_CTL_DEL, fd, nullptr); }

void ConnectionGate::Dispatch(std::unique_ptr<ClientConnection> connection) {
    {
        std::lock_guard lock(queueMutex_);
        // Idle workers count as extra room because they take entries at once: with a queueLimit of
        // 8 and 2 idle workers, 10 connections may be queued.
        if (static_cast<int>(queue_.size()) < limits_.queueLimit + idleWorkers_) {
            queue_.push_back(std::move(connection));
            queueReady_.notify_one();
            return;
        }
    }
    // Refused after the lock is released, so the workers are not held up by the sending.
    connection->RefuseWith(503, "server busy");
}

void ConnectionGate::CloseExpired() {
    const auto now = Clock::now();
    for (auto it = waiting_.begin(); it != waiting_.end();) {
        if (it->second->deadline > now) {
            ++it;
            continue;
        }
        Release(it->first);
        // An idle connection just closes; one partway through a request hears why.
        if (it->second->requestStarted) it->second->RefuseWith(408, "request not received in time");
        it = waiting_.erase(it);
    }
}

int ConnectionGate::NextTimeoutMs() const {
    // With nobody waiting, epoll_wait sleeps until an event or the eventfd wakes it.
    if (waiting_.empty()) return -1;
    auto next = Clock::time_point::max();
    for (const auto& [fd, connection] : waiting_) next = std::min(next, connection->deadline);
    // Rounded up, since 0.4 ms cut to 0 would make the loop spin until the deadline passed. The
    // cap of 60000 only causes an extra round.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(next - Clock::now()).count();
    return static_cast<int>(std::clamp<std::int64_t>(left, 0, 60000));
}

void ConnectionGate::WorkerLoop() {
    for (;;) {
        std::unique_ptr<ClientConnection> connection;
        {
            std::unique_lock lock(queueMutex_);
            // Changed under queueMutex_, which Dispatch also holds when it reads the count.
            ++idleWorkers_;
            queueReady_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            --idleWorkers_;
            // Stopping goes before serving, so connections still queued are not answered; Stop
            // closes them.
            if (stopping_) return;
            connection = std::move(queue_.front());
            queue_.pop_front();
        }
        Answer(std::move(connection));
    }
}

void ConnectionGate::Answer(std::unique_ptr<ClientConnection> connection) {
    // The head is in; the body gets the request time of its own.
    ConnectionStream stream(*connection, Clock::now() + std::chrono::milliseconds(limits_.requestTimeoutMs),
                            kWriteTimeout);
    // Settled before serving, because serve_ is told whether this is the connection's last answer.
    const bool closeAfter = stopping_ || connection->requestsServed + 1 >= kMaxRequestsPerConnection;
    bool clientClosed = false;
    bool keep = serve_(stream, closeAfter, clientClosed);
    // Flush stands first so that the answer is sent even when the connection is not kept.
    keep = stream.Flush() && keep;
    ++connection->requestsServed;
    if (!keep || clientClosed || closeAfter || stopping_) return;
    // What the answer left unread of the request must not be taken for the next one.
    const long long unread = connection->requestSize - stream.Consumed();
    if (connection->requestSize < 0) return;  // a chunked body: where it ends is not known here
    if (connection->requestSize >= 0 && (unread > kMaxSkip || !stream.Skip(unread))) return;
    // Back to idle: the keep-alive time applies until the next byte, and running out of it closes
    // the connection without a 408.
    connection->requestStarted = false;
    connection->deadline = Clock::now() + std::chrono::milliseconds(limits_.keepAliveTimeoutMs);
    ReturnToWaiting(std::move(connection));
}

}  // namespace devserver
