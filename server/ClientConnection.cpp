/*
 * Owns an accepted socket with its unread bytes, and puts a buffered, deadline-bound stream over
 * it for one request. The buffer belongs to the connection and not to the stream, so bytes
 * received past the end of one request survive for the next stream. Output collects in the stream
 * until Flush sends it, so whoever uses a stream must flush it before dropping it. Socket calls
 * that move data do not block; waiting happens in WaitFor, against a time limit.
 */
#include "server/ClientConnection.h"

#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace devserver {
namespace {

// Answers of a few hundred bytes go out at once; a larger one is sent in pieces of this size.
constexpr std::size_t kFlushAt = 64 * 1024;
constexpr std::size_t kReadChunk = 4096;

const char* ReasonPhrase(int status) {
    switch (status) {
        case 408: return "Request Timeout";
        case 431: return "Request Header Fields Too Large";
        case 503: return "Service Unavailable";
        default: return "Error";
    }
}

// Leaves ip and port unchanged on failure. The numeric flags keep getnameinfo from doing a name
// lookup, which could block.
void EndPoint(int fd, bool peer, std::string& ip, int& port) {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    auto* raw = reinterpret_cast<sockaddr*>(&address);
    if ((peer ? getpeername(fd, raw, &length) : getsockname(fd, raw, &length)) != 0) return;
    char host[NI_MAXHOST];
    char service[NI_MAXSERV];
    if (getnameinfo(raw, length, host, sizeof host, service, sizeof service, NI_NUMERICHOST | NI_NUMERICSERV) != 0) {
        return;
    }
    ip = host;
    port = std::atoi(service);
}

}  // namespace

// The count rises here and falls in the destructor, so it already includes this connection when
// the creator compares it with a limit.
ClientConnection::ClientConnection(int fd, std::atomic<int>& live) : fd_(fd), live_(live) {
    ++live_;
    const int on = 1;
    setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

ClientConnection::~ClientConnection() {
    shutdown(fd_, SHUT_RDWR);
    close(fd_);
    --live_;
}

void ClientConnection::Buffer(const char* data, std::size_t size) {
    // Space is reclaimed only once everything was taken; until then new bytes go behind the unread
    // ones. Appending may move the storage, so a view from Buffered() must not be kept across this
    // call.
    if (bufferAt_ == buffer_.size()) {
        buffer_.clear();
        bufferAt_ = 0;
    }
    buffer_.append(data, size);
}

// Hands out at most what is there: with 10 bytes buffered and a size of 4, successive calls give
// 4, 4, 2 and then 0.
std::size_t ClientConnection::TakeBuffered(char* out, std::size_t size) {
    const std::size_t n = std::min(size, buffer_.size() - bufferAt_);
    std::memcpy(out, buffer_.data() + bufferAt_, n);
    bufferAt_ += n;
    return n;
}

// Linux does not keep TCP_QUICKACK set for good, so this is called again after each receive.
void ClientConnection::AcknowledgeNow() const {
    const int on = 1;
    setsockopt(fd_, IPPROTO_TCP, TCP_QUICKACK, &on, sizeof on);
}

void ClientConnection::RefuseWith(int status, const std::string& message) {
    // Read what the client already sent, so that closing does not reset the connection
    // before the answer is read.
    char sink[kReadChunk];
    // At most 16 reads of 4096 bytes, 64 KiB in all, so a client that keeps sending cannot hold
    // the thread here.
    for (int i = 0; i < 16 && recv(fd_, sink, sizeof sink, MSG_DONTWAIT) > 0; ++i) {
    }
    const std::string body = nlohmann::json{{"code", status}, {"msg", message}}.dump();
    std::string answer = "HTTP/1.1 " + std::to_string(status) + " " + ReasonPhrase(status) +
                         "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
                         "\r\nConnection: close\r\n";
    if (status == 503) answer += "Retry-After: 1\r\n";
    answer += "\r\n" + body;
    (void)!send(fd_, answer.data(), answer.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
    // Ends only the sending side, so the client sees the end of the answer; the destructor closes
    // the rest.
    shutdown(fd_, SHUT_WR);
}

ConnectionStream::ConnectionStream(ClientConnection& connection, ClientConnection::Clock::time_point readDeadline,
                                   std::chrono::milliseconds writeTimeout)
    : connection_(connection), readDeadline_(readDeadline), writeTimeout_(writeTimeout) {}

bool ConnectionStream::WaitFor(short events, ClientConnection::Clock::time_point until) const {
    for (;;) {
        // The time left is computed anew each round, so interruptions by signals do not extend the
        // wait. Rounding up matters: 0.3 ms cut down to 0 would report a timeout too early. Past
        // the deadline poll still runs once with 0, so data that is already there is noticed.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - ClientConnection::Clock::now());
        pollfd p{connection_.Fd(), events, 0};
        const int ready = poll(&p, 1, static_cast<int>(std::max<std::int64_t>(0, left.count())));
        // A hang-up or error counts as ready, so that the recv or send that follows reports it.
        if (ready > 0) return (p.revents & (events | POLLHUP | POLLERR)) != 0;
        if (ready == 0) return false;
        if (errno != EINTR) return false;
    }
}

bool ConnectionStream::is_readable() const {
    return !connection_.Buffered().empty() || WaitFor(POLLIN, readDeadline_);
}

// Writes go to memory first, so this holds until a flush has failed and does not ask the socket.
bool ConnectionStream::is_writable() const { return !writeFailed_; }

ssize_t ConnectionStream::read(char* ptr, size_t size) {
    if (size == 0) return 0;
    // Whatever was written goes out before waiting for the client: a "100 Continue" must reach
    // it before it sends the body.
    if (!out_.empty() && connection_.Buffered().empty() && !Flush()) return -1;
    while (connection_.Buffered().empty()) {
        if (!WaitFor(POLLIN, readDeadline_)) return -1;
        char chunk[kReadChunk];
        const ssize_t n = recv(connection_.Fd(), chunk, sizeof chunk, MSG_DONTWAIT);
        // Readiness can turn out to be empty; the loop then waits again under the same deadline.
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) continue;
        // Passes on 0 for a client that closed its side and -1 for an error.
        if (n <= 0) return n;
        connection_.AcknowledgeNow();
        connection_.Buffer(chunk, static_cast<std::size_t>(n));
    }
    // May give fewer bytes than asked for; what is left of the chunk stays buffered for the next
    // read.
    const std::size_t taken = connection_.TakeBuffered(ptr, size);
    consumed_ += static_cast<long long>(taken);
    return static_cast<ssize_t>(taken);
}

// Works through read(), so buffered bytes go first, the read deadline holds and Consumed() keeps
// counting. 10000 bytes take at least three reads (4096, 4096, 1808); zero or less succeeds at
// once.
bool ConnectionStream::Skip(long long bytes) {
    char sink[kReadChunk];
    while (bytes > 0) {
        const ssize_t n = read(sink, static_cast<std::size_t>(std::min<long long>(bytes, sizeof sink)));
        if (n <= 0) return false;
        bytes -= n;
    }
    return true;
}

ssize_t ConnectionStream::write(const char* ptr, size_t size) {
    if (writeFailed_) return -1;
    // Reports the full size although the bytes are only stored; a failure to send shows up at a
    // later write or Flush.
    out_.append(ptr, size);
    if (out_.size() >= kFlushAt && !Flush()) return -1;
    return static_cast<ssize_t>(size);
}

bool ConnectionStream::Flush() {
    std::size_t sent = 0;
    // One time limit covers the whole flush, however many partial sends it takes.
    const auto until = ClientConnection::Clock::now() + writeTimeout_;
    while (!writeFailed_ && sent < out_.size()) {
        const ssize_t n = send(connection_.Fd(), out_.data() + sent, out_.size() - sent, MSG_DONTWAIT | MSG_NOSIGNAL);
        if (n > 0) {
            sent += static_cast<std::size_t>(n);
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
            if (!WaitFor(POLLOUT, until)) writeFailed_ = true;
        } else {
            writeFailed_ = true;
        }
    }
    // Cleared after a failure too: part of the answer may be out, so it cannot be resumed, and
    // writeFailed_ blocks further writes.
    out_.clear();
    return !writeFailed_;
}

void ConnectionStream::get_remote_ip_and_port(std::string& ip, int& port) const {
    EndPoint(connection_.Fd(), true, ip, port);
}

void ConnectionStream::get_local_ip_and_port(std::string& ip, int& port) const {
    EndPoint(connection_.Fd(), false, ip, port);
}

}  // namespace devserver
