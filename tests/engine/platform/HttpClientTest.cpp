// The engine's HTTP client: where it may connect, how exchanges end, and that completions come
// from the frame loop.
#include "FullBacklogListener.h"
#include "NetworkTestSupport.h"

#include "engine/platform/HttpClient.h"
#include "engine/platform/HttpUrl.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace network_test {
namespace {

using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;
using engine::HttpState;
using Reply = testing_support::LocalHttpServer::Reply;

// Each exchange needs frames to make progress: Send merely queues the callback, and the completion
// is seen while the helper pumps. The server and the pump helpers used here come from the base
// fixture.
class HttpClientTest : public NetworkTest {
protected:
    // Sends a GET and runs frames until its completion arrived.
    std::optional<HttpResponse> Fetch(const std::string& url, std::chrono::milliseconds limit = 5000ms) {
        // An empty result means the limit passed without a completion. A refused or failed request
        // still completes, with its state set to Error, so tests assert that the optional is
        // filled before they look at the state.
        std::optional<HttpResponse> result;
        HttpRequest request;
        request.url = url;
        HttpClient::Instance().Send(request, [&](const HttpResponse& r) { result = r; });
        PumpUntil([&] { return result.has_value(); }, limit);
        return result;
    }
    std::string Url(const std::string& path = "/x") const { return "http://" + server.authority() + path; }
};

// The whole host must match, not a prefix: a DNS name that merely begins with a loopback address
// or with "localhost" is refused. The accepted forms are any letter case of the name, the whole
// 127 block, and IPv6 loopback with or without brackets, including an IPv4 loopback address mapped
// into IPv6. An empty host is not loopback.
TEST(HttpUrlTest, LoopbackHostsAreExactlyLocalhostAnd127And6Loopback) {
    const std::pair<const char*, bool> cases[] = {
        {"localhost", true},     {"LOCALHOST", true},        {"127.0.0.1", true},    {"127.255.3.4", true},
        {"[::1]", true},         {"::1", true},              {"::ffff:127.0.0.1", true}, {"128.0.0.1", false},
        {"10.0.0.1", false},     {"example.com", false},     {"127.0.0.1.nip.io", false}, {"localhost.evil", false},
        {"", false},             {"[::2]", false},
    };
    for (const auto& [host, loopback] : cases) EXPECT_EQ(engine::HttpUrl::IsLoopbackHost(host), loopback) << host;
}

// Escaping works on bytes, so a two-byte UTF-8 character becomes two escapes. The slash is escaped
// as well, which makes this fit for a single path segment or query value but not for a whole URL.
TEST(HttpUrlTest, PercentEncodeKeepsOnlyUnreservedCharacters) {
    EXPECT_EQ(engine::HttpUrl::PercentEncode("AZaz09-._~"), "AZaz09-._~");
    EXPECT_EQ(engine::HttpUrl::PercentEncode("a b&c=d/e?f#g%"), "a%20b%26c%3Dd%2Fe%3Ff%23g%25");
    EXPECT_EQ(engine::HttpUrl::PercentEncode("C\xC3\xB4te"), "C%C3%B4te");
    EXPECT_EQ(engine::HttpUrl::HostOfAuthority("127.0.0.1:8787"), "127.0.0.1");
    // The brackets stay on an IPv6 host, and the colons inside them are not taken for the start of
    // a port.
    EXPECT_EQ(engine::HttpUrl::HostOfAuthority("[::1]:8787"), "[::1]");
    EXPECT_EQ(engine::HttpUrl::HostOfAuthority("example.com"), "example.com");
}

TEST_F(HttpClientTest, PlainHttpToAnyOtherHostIsRefusedWithoutConnecting) {
    for (const char* url : {"http://example.com/x", "http://10.0.0.1/x", "http://127.0.0.1.nip.io/x",
                            "http://[::2]/x", "ftp://127.0.0.1/x", "not a url"}) {
        SCOPED_TRACE(url);
        auto response = Fetch(url);
        ASSERT_TRUE(response);
        EXPECT_EQ(response->state, HttpState::Error);
        // Status 0 means that no response line was ever received, which is how a refusal differs
        // from an answer with an error status.
        EXPECT_EQ(response->statusCode, 0);
        EXPECT_FALSE(response->errorMessage.empty());
    }
    // The message has to name the loopback rule, so that whoever reads the log can tell a policy
    // refusal from a network failure.
    auto refused = Fetch("http://example.com/x");
    ASSERT_TRUE(refused);
    EXPECT_NE(refused->errorMessage.find("loopback"), std::string::npos) << refused->errorMessage;
}

TEST_F(HttpClientTest, LoopbackHttpReachesTheServerWithTheCallersHeadersOnly) {
    HttpRequest request;
    request.method = engine::HttpMethod::Post;
    request.url = Url("/echo");
    request.headers = {{"Content-Type", "application/json"}};
    request.body = R"({"a":1})";
    std::optional<HttpResponse> result;
    HttpClient::Instance().Send(request, [&](const HttpResponse& r) { result = r; });
    ASSERT_TRUE(PumpUntil([&] { return result.has_value(); }));
    EXPECT_TRUE(result->IsSuccess());
    EXPECT_EQ(result->body, "{}");
    const auto received = server.requests();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].method, "POST");
    EXPECT_EQ(received[0].body, R"({"a":1})");
    EXPECT_EQ(received[0].Header("content-type"), "application/json");
    // libcurl adds an Accept header of its own, and for some request bodies an Expect header,
    // unless told not to. Their absence shows that the client suppresses both.
    EXPECT_EQ(received[0].headers.count("accept"), 0u);
    EXPECT_EQ(received[0].headers.count("expect"), 0u);
}

// The state describes the transfer and not the server's verdict: a 500 that arrives whole is
// Finished, while a 200 whose body breaks off is an Error that still carries its status.
TEST_F(HttpClientTest, ExchangesEndInTheStateThatMatchesWhatHappened) {
    struct Case {
        const char* name;
        Reply reply;
        HttpState state;
        int status;
    };
    Reply error500;
    error500.status = 500;
    error500.body = "oops";
    Reply notModified;
    notModified.status = 304;
    notModified.body = "";
    Reply truncated;
    truncated.body = std::string(4000, 'x');
    // The server promises 4000 bytes and stops after 1000, so the headers arrive intact and the
    // failure comes in the middle of the body.
    truncated.sendOnly = 1000;
    Reply atCap;
    atCap.body = std::string(HttpClient::kDefaultMaxResponseBytes, 'a');
    Reply overCap;
    // One byte over the cap. Together with the case before it, this pins the limit as inclusive:
    // 1048576 bytes pass and 1048577 fail.
    overCap.body = std::string(HttpClient::kDefaultMaxResponseBytes + 1, 'a');
    const Case cases[] = {
        {"500", error500, HttpState::Finished, 500},
        {"304", notModified, HttpState::Finished, 304},
        {"body cut off", truncated, HttpState::Error, 200},
        {"exactly 1 MiB", atCap, HttpState::Finished, 200},
        {"over 1 MiB", overCap, HttpState::Error, 200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.SetHandler([reply = c.reply](const auto&) { return reply; });
        auto response = Fetch(Url());
        ASSERT_TRUE(response);
        EXPECT_EQ(response->state, c.state);
        EXPECT_EQ(response->statusCode, c.status);
        if (c.state != HttpState::Finished) {
            // What arrived before the failure is dropped, so a caller can't mistake part of a body
            // for the whole.
            EXPECT_TRUE(response->body.empty());
        }
    }
    server.SetHandler([error500](const auto&) { return error500; });
    auto failed = Fetch(Url());
    ASSERT_TRUE(failed);
    // Finished alone is not success; IsSuccess also looks at the status code.
    EXPECT_FALSE(failed->IsSuccess());
    EXPECT_EQ(failed->statusMessage, "Internal Server Error");
    EXPECT_EQ(failed->body, "oops");
    server.SetHandler([overCap](const auto&) { return overCap; });
    auto large = Fetch(Url());
    ASSERT_TRUE(large);
    EXPECT_NE(large->errorMessage.find("larger than 1048576"), std::string::npos) << large->errorMessage;
}

TEST_F(HttpClientTest, ARefusedConnectionIsAnErrorWithoutStatus) {
    // Starting a server and letting it go out of scope yields a port that was free a moment ago
    // and that nobody listens on now, so the connect is refused at once instead of hanging.
    int freePort = 0;
    {
        testing_support::LocalHttpServer closed;
        freePort = closed.port();
    }
    auto response = Fetch("http://127.0.0.1:" + std::to_string(freePort) + "/x");
    ASSERT_TRUE(response);
    EXPECT_EQ(response->state, HttpState::Error);
    EXPECT_EQ(response->statusCode, 0);
    // The same failure reads the same each time (no "after 16 ms"), so the log can count it.
    EXPECT_EQ(response->errorMessage.find(" ms"), std::string::npos) << response->errorMessage;
    auto again = Fetch("http://127.0.0.1:" + std::to_string(freePort) + "/x");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->errorMessage, response->errorMessage);
}

// A timing is cut only when it is a blank, "after", a number and a whole unit word. "after 5 msgs"
// stays because "ms" is merely the start of a longer word, and two timings in a row are both
// removed.
TEST(HttpErrorTextTest, TimingsAreDroppedAndTheRestKept) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Failed to connect to 127.0.0.1 port 9 after 16 ms: Couldn't connect to server",
         "Failed to connect to 127.0.0.1 port 9: Couldn't connect to server"},
        {"Connection timed out after 10001 milliseconds", "Connection timed out"},
        {"Operation timed out after 300 milliseconds with 0 bytes received", "Operation timed out with 0 bytes received"},
        {"Resolving timed out after 5 ms after 7 ms", "Resolving timed out"},
        {"after 12 ms", "after 12 ms"},  // no leading blank: not curl's timing
        {"retry after a while", "retry after a while"},
        {"gave up after 5 msgs", "gave up after 5 msgs"},
        {"Couldn't connect to server", "Couldn't connect to server"},
        {"", ""},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(HttpClient::WithoutTiming(in), out) << in;
}

TEST_F(HttpClientTest, AConnectThatHangsIsAConnectionTimeOut) {
    FullBacklogListener hanging;
    // The connect limit is far below the request limit, so it is the one that runs out and the
    // state can't come from the other.
    HttpClient::Instance().SetConnectTimeout(300ms);
    HttpClient::Instance().SetRequestTimeout(5000ms);
    auto response = Fetch("http://" + hanging.authority() + "/x");
    ASSERT_TRUE(response);
    EXPECT_EQ(response->state, HttpState::ConnectionTimedOut) << response->errorMessage;
    EXPECT_EQ(response->statusCode, 0);
}

TEST_F(HttpClientTest, AServerThatAnswersTooLateIsAProcessingTimeOut) {
    Reply slow;
    // Here the limits are the other way round: the connection is made quickly, then the reply
    // takes 2000 ms against a request limit of 300 ms.
    slow.delay = 2000ms;
    server.SetHandler([slow](const auto&) { return slow; });
    HttpClient::Instance().SetConnectTimeout(2000ms);
    HttpClient::Instance().SetRequestTimeout(300ms);
    auto response = Fetch(Url());
    ASSERT_TRUE(response);
    EXPECT_EQ(response->state, HttpState::TimedOut) << response->errorMessage;
}

TEST_F(HttpClientTest, AbortedRequestsCompleteOnceFromTheNextFrame) {
    Reply slow;
    slow.delay = 1000ms;
    server.SetHandler([slow](const auto&) { return slow; });
    int calls = 0;
    std::optional<HttpResponse> result;
    HttpRequest request;
    request.url = Url();
    const auto id = HttpClient::Instance().Send(request, [&](const HttpResponse& r) {
        ++calls;
        result = r;
    });
    // Abort must not run the callback from inside the caller's own stack. The request still counts
    // as in flight until the next frame delivers the completion.
    HttpClient::Instance().Abort(id);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(HttpClient::Instance().IsInFlight(id));
    world.Step(1, 0.0);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(result->state, HttpState::Aborted);
    EXPECT_FALSE(HttpClient::Instance().IsInFlight(id));
    // Further frames must not deliver a second completion for the same request.
    PumpFor(50ms);
    EXPECT_EQ(calls, 1);
}

TEST_F(HttpClientTest, TheFrameLoopPollsAgainAfterTheWorldIsReset) {
    EXPECT_TRUE(Fetch(Url()).has_value());
    // Resetting the world discards what was hooked to its frames, so polling must be attached
    // again or the second fetch would never complete.
    engine::World::Reset();
    MainDispatcher::Instance().Active();
    EXPECT_TRUE(Fetch(Url()).has_value());
    // Fetch also returns a value for an error, so the count is what proves that both requests
    // reached the server.
    EXPECT_EQ(server.Count(), 2u);
}

}  // namespace
}  // namespace network_test
