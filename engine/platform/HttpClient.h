#pragma once
// The engine's HTTP client over the libcurl multi interface. Requests start at once and make
// progress only in Poll, which the engine runs at the end of every frame on the main thread, so
// every completion is delivered there and no frame ever waits on the network.
//
// Rules held for every request: https always checks the certificate and the host name; plain
// http goes only to a loopback address (anything else is refused with an Error completion); no
// redirects are followed; a response body over the size cap ends the exchange as an Error.
//
// Time-outs, the size cap and the per-host connection limit are global to the client and apply to
// requests sent after they are set. Main thread only.
#include "engine/platform/HttpMessage.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class HttpClient {
public:
    using RequestId = std::uint64_t;
    using Completion = std::function<void(const HttpResponse&)>;

    static constexpr std::size_t kDefaultMaxResponseBytes = std::size_t{1} << 20;

    // The process-wide client, created on first use. ResetRegistry drops it: requests in flight
    // are cancelled without their completions.
    static HttpClient& Instance();
    static bool HasInstance();
    // Polls the process-wide client when one exists (the end-of-frame hook).
    static void PollInstance();
    // `message` without the timings curl puts in its errors (" after 16 ms"), so that one
    // failure repeated reads the same each time.
    static std::string WithoutTiming(std::string message);

    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Simultaneous connections to one host; further requests wait for a free one. 0: no limit.
    void SetMaxConnectionsPerHost(int count);
    // Whole-exchange time-out, counted from Send; zero or less: none.
    void SetRequestTimeout(std::chrono::milliseconds timeout);
    // Time-out for setting up the connection (TCP and TLS); zero or less: the library default.
    void SetConnectTimeout(std::chrono::milliseconds timeout);
    // Largest response body accepted.
    void SetMaxResponseBytes(std::size_t bytes);

    // Starts a request; `completion` runs once, from a later Poll, however the exchange ends.
    RequestId Send(HttpRequest request, Completion completion);
    // Stops a request in flight; its completion runs from the next Poll with state Aborted.
    void Abort(RequestId id);
    // Aborts every request in flight.
    void AbortAll();
    // Moves every transfer along without blocking and delivers the completions that are due.
    void Poll();

    // Requests sent whose completion has not run yet.
    std::size_t InFlightCount() const { return transfers_.size(); }
    bool IsInFlight(RequestId id) const { return transfers_.count(id) != 0; }

private:
    HttpClient();
    struct Transfer;
    void Start(Transfer& transfer);
    void Finish(Transfer& transfer, int curlCode);
    void MarkDone(Transfer& transfer);
    static void EnsurePump();

    void* multi_ = nullptr;
    std::unordered_map<RequestId, std::unique_ptr<Transfer>> transfers_;
    std::vector<RequestId> done_;
    RequestId lastId_ = 0;
    std::size_t attached_ = 0;
    std::chrono::milliseconds requestTimeout_{0};
    std::chrono::milliseconds connectTimeout_{0};
    std::size_t maxResponseBytes_ = kDefaultMaxResponseBytes;
};

}  // namespace engine
