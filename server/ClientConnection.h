#pragma once
// One accepted client socket and the bytes read from it but not yet used, and the stream the
// HTTP library reads a request from and writes its answer to. The stream gives the whole
// request one deadline (a client that trickles bytes cannot stretch it) and sends each answer
// in one write with Nagle's algorithm off, so a kept-alive client never waits for an
// acknowledgement of the answer's first half.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

namespace devserver {

class ClientConnection {
public:
    using Clock = std::chrono::steady_clock;

    // Takes the socket over and sets TCP_NODELAY; `live` counts the connections alive.
    ClientConnection(int fd, std::atomic<int>& live);
    ~ClientConnection();  // shuts the socket down and closes it
    ClientConnection(const ClientConnection&) = delete;
    ClientConnection& operator=(const ClientConnection&) = delete;

    int Fd() const { return fd_; }

    // Bytes received but not yet handed to the HTTP library (the rest of a read, or a
    // pipelined next request).
    std::string_view Buffered() const { return std::string_view(buffer_).substr(bufferAt_); }
    void Buffer(const char* data, std::size_t size);
    std::size_t TakeBuffered(char* out, std::size_t size);
    // When the connection stops being allowed to wait (idle, or partway through a request head).
    Clock::time_point deadline{};
    // True once a byte of the next request has been seen since the connection went idle.
    bool requestStarted = false;
    int requestsServed = 0;
    // The size of the request about to be answered, head and body, as its head announces it;
    // -1 when the head does not say (a chunked body). A request answered without reading its
    // body (a fault, a refusal) leaves the rest to be skipped, not read as the next request.
    long long requestSize = -1;

    // Acknowledges what has arrived at once instead of after the delayed-ACK wait: a client
    // that sends its head and body in two writes without TCP_NODELAY holds the body back
    // until the head is acknowledged.
    void AcknowledgeNow() const;

    // Sends a short answer of its own (408, 431, 503) without waiting and closes for writing.
    void RefuseWith(int status, const std::string& message);

private:
    int fd_;
    std::atomic<int>& live_;
    std::string buffer_;
    std::size_t bufferAt_ = 0;
};

class ConnectionStream : public httplib::Stream {
public:
    ConnectionStream(ClientConnection& connection, ClientConnection::Clock::time_point readDeadline,
                     std::chrono::milliseconds writeTimeout);

    bool is_readable() const override;
    bool is_writable() const override;
    ssize_t read(char* ptr, size_t size) override;
    ssize_t write(const char* ptr, size_t size) override;
    void get_remote_ip_and_port(std::string& ip, int& port) const override;
    void get_local_ip_and_port(std::string& ip, int& port) const override;
    socket_t socket() const override { return connection_.Fd(); }

    // Sends what the answer wrote so far; false when the client could not take it in time.
    bool Flush();
    // Bytes the HTTP library has read from this stream.
    long long Consumed() const { return consumed_; }
    // Reads and drops this many bytes (what is left of a request the answer did not need).
    bool Skip(long long bytes);

private:
    bool WaitFor(short events, ClientConnection::Clock::time_point until) const;

    ClientConnection& connection_;
    ClientConnection::Clock::time_point readDeadline_;
    std::chrono::milliseconds writeTimeout_;
    std::string out_;
    bool writeFailed_ = false;
    long long consumed_ = 0;
};

}  // namespace devserver
