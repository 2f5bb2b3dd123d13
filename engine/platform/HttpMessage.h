#pragma once
// One HTTP exchange as the engine's client sees it: what to send and how it ended.
#include <string>
#include <utility>
#include <vector>

namespace engine {

enum class HttpMethod { Get, Post };

// How an exchange ended. Everything but Finished means no complete response arrived.
enum class HttpState { Finished, Error, Aborted, ConnectionTimedOut, TimedOut };

// What to send. Headers go out in the order given; the body only with Post.
struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
};

// What came back. `statusCode` is 0 when no response status arrived.
struct HttpResponse {
    HttpState state = HttpState::Error;
    int statusCode = 0;
    // The reason phrase of the status line ("Internal Server Error"); a standard phrase when the
    // server sent none.
    std::string statusMessage;
    std::string body;
    // Why the exchange failed, for Error and the time-outs. Never carries the body.
    std::string errorMessage;

    // Finished with a 2xx status or 304.
    bool IsSuccess() const {
        return state == HttpState::Finished && ((statusCode >= 200 && statusCode < 300) || statusCode == 304);
    }
};

}  // namespace engine
