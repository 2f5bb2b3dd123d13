// The request layer: tags and the table of requests in flight, the headers of each driver, and
// how failures map onto NetworkError and the log.
#include "FullBacklogListener.h"
#include "NetworkTestSupport.h"

#include "game/network/Client.h"
#include "game/network/ClientBaseRequest.h"
#include "game/network/LoginRequestOperation.h"
#include "game/network/RequestInput.h"
#include "game/persistence/LocalPrefsManager.h"

#include <optional>
#include <set>

namespace network_test {
namespace {

using Reply = testing_support::LocalHttpServer::Reply;

// Sends requests straight through the manager or through a ClientBaseRequest, with the local
// server answering unless a case names another address.
class NetworkManagerTest : public NetworkTest {
protected:
    // Posts through the manager and runs frames until the failure arrived.
    std::optional<NetworkError> FailureOf(const std::string& url) {
        std::optional<NetworkError> failure;
        bool succeeded = false;
        NetworkManager::Instance().PostRequest(
            url, "{}", [&](const std::string&) { succeeded = true; }, [&](const NetworkError& e) { failure = e; });
        // Ends on either callback, so an unexpected success is reported at once. If neither comes
        // within ten seconds, the caller gets an empty optional and has to test it before reading
        // the error.
        PumpUntil([&] { return failure.has_value() || succeeded; }, 10000ms);
        EXPECT_FALSE(succeeded);
        return failure;
    }
    std::string Url() const { return "http://" + server.authority() + "/x"; }
};

TEST_F(NetworkManagerTest, TwoRequestsGetConsecutiveTagsAndStayInTheTableUntilDone) {
    Reply slow;
    // The delay keeps both requests unanswered while the table is examined below.
    slow.delay = 200ms;
    server.SetHandler([slow](const auto&) { return slow; });
    auto& manager = NetworkManager::Instance();
    std::vector<std::int64_t> completed;
    std::vector<std::size_t> tableSizeAtCompletion;
    // Takes the address of the tag and not its value, because GetRequest returns the tag only
    // after it has been given the callback. The callback reads the variable on completion, when it
    // has been assigned.
    auto track = [&](std::int64_t* tagSlot) {
        // tagSlot is captured by value, since the parameter is gone once track returns, while the
        // vectors and the manager outlive the callbacks and are captured by reference.
        return [&, tagSlot](const std::string&) {
            completed.push_back(*tagSlot);
            tableSizeAtCompletion.push_back(manager.RequestTable().size());
        };
    };
    std::int64_t first = 0, second = 0;
    first = manager.GetRequest(Url(), track(&first), nullptr);
    second = manager.GetRequest(Url(), track(&second), nullptr);
    EXPECT_EQ(second, first + 1);
    EXPECT_EQ(manager.RequestTable().size(), 2u);
    EXPECT_TRUE(manager.RequestTable().count(first) && manager.RequestTable().count(second));
    ASSERT_TRUE(PumpUntil([&] { return completed.size() == 2; }));
    // Each completion runs while its own tag is still registered; then the tag goes.
    for (std::size_t n : tableSizeAtCompletion) EXPECT_GE(n, 1u);
    EXPECT_TRUE(manager.RequestTable().empty());
    // Counting goes on after the table has emptied, so the tag of a finished request is not handed
    // out again. Both callbacks may be null.
    EXPECT_EQ(manager.PostRequest(Url(), "{}", nullptr, nullptr), second + 1);
}

TEST_F(NetworkManagerTest, TheTokenFlagAddsTheStoredBearerTokenOnlyWhenOneIsStored) {
    struct Case {
        const char* name;
        bool flag;
        std::string stored;
        std::string authorization;  // "" means absent
    };
    // All four combinations of flag and stored token; the header is expected in just the one where
    // both are present.
    const Case cases[] = {
        {"no flag, no token", false, "", ""},
        {"no flag, token stored", false, "tok-1", ""},
        {"flag, no token", true, "", ""},
        {"flag, token stored", true, "tok-1", "Bearer tok-1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LocalPrefsManager::Instance().SetSessionToken(c.stored);
        // The server keeps the requests of earlier cases, so the number seen so far is noted and
        // exactly one more is expected.
        const std::size_t before = server.requests().size();
        ClientBaseRequest<LoginRequestOperation, RequestInput, RequestOutput> request;
        request.ConfigHttpHeader(c.flag);
        // ConfigHttpHeader leaves the headers with the manager, where they can be inspected before
        // Request sends them.
        const auto* headers = &NetworkManager::Instance().CurrentHeaders();
        ASSERT_TRUE(headers->has_value());
        // Content-Type is always expected, and Authorization makes it two. Without a token the
        // entry must be missing from the map, not present with an empty value.
        EXPECT_EQ((*headers)->size(), c.authorization.empty() ? 1u : 2u);
        EXPECT_EQ((*headers)->at("Content-Type"), "application/json");
        request.Request(nullptr, nullptr);
        ASSERT_TRUE(PumpUntilIdle());
        const auto received = server.requests();
        ASSERT_EQ(received.size(), before + 1);
        const auto& r = received.back();
        EXPECT_EQ(r.Header("content-type"), "application/json");
        // Header() gives "" for an absent header, so it cannot tell absent from empty; the count
        // settles that.
        EXPECT_EQ(r.headers.count("authorization"), c.authorization.empty() ? 0u : 1u);
        EXPECT_EQ(r.Header("authorization"), c.authorization);
    }
}

TEST_F(NetworkManagerTest, KibanapHeaderUsesTheCallersTokenAndOneDriversHeadersNeverLeak) {
    // Differs from the token passed below, so the header that arrives shows which of the two was
    // used.
    LocalPrefsManager::Instance().SetSessionToken("stored");
    ClientBaseRequest<LoginRequestOperation, RequestInput, RequestOutput> withToken;
    withToken.KibanapHeader(true, "given");
    withToken.Request(nullptr, nullptr);
    ClientBaseRequest<LoginRequestOperation, RequestInput, RequestOutput> without;
    // Set up right after a driver with a token. If that driver's headers stayed behind in the
    // manager, this request would arrive with "Bearer given" as well.
    without.KibanapHeader(false, "");
    without.Request(nullptr, nullptr);
    ASSERT_TRUE(PumpUntilIdle());
    const auto received = server.requests();
    ASSERT_EQ(received.size(), 2u);
    // The two requests may reach the server in either order, so they are compared without regard
    // to it. A multiset keeps duplicates, so two equal headers would not pass as one.
    std::multiset<std::string> authorizations;
    for (const auto& r : received) authorizations.insert(r.Header("authorization"));
    EXPECT_EQ(authorizations, (std::multiset<std::string>{"", "Bearer given"}));
}

TEST_F(NetworkManagerTest, A500IsUnknownWithTheStatusAndItsMessageAndOneLogLine) {
    Reply error;
    error.status = 500;
    // Marked text in the answer and a stored token, so that the checks at the end can show that
    // neither turns up in the log.
    error.body = R"({"secret":"body text"})";
    server.SetHandler([error](const auto&) { return error; });
    LocalPrefsManager::Instance().SetSessionToken("tok-secret");
    world.log().Clear();
    auto failure = FailureOf(Url());
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->state, ErrorState::Unknown);
    // For an answer that did arrive, code is the HTTP status and message is the status's standard
    // phrase, not the body.
    EXPECT_EQ(failure->code, 500);
    EXPECT_EQ(failure->message, "Internal Server Error");
    EXPECT_EQ(failure->ToString(), "Request state :Unknown\n Return code:500\n  message:Internal Server Error");
    EXPECT_EQ(world.log().Count("HandleFailRequest with error state : Unknownwith error msg : Internal Server Error"), 1u);
    EXPECT_FALSE(world.log().Contains("body text"));
    EXPECT_FALSE(world.log().Contains("tok-secret"));
}

TEST_F(NetworkManagerTest, ConnectionFailuresMapOntoTheirStatesAndMessages) {
    // Stands in for a host on which the connect does not complete. It is declared at the top so
    // that it stays open until the requests to it have timed out.
    FullBacklogListener hanging;
    int closedPort = 0;
    {
        // The server takes a port and gives it up again at the end of this block. Nothing listens
        // there afterwards, so a connection to it is refused.
        testing_support::LocalHttpServer closed;
        closedPort = closed.port();
    }
    // The time-outs are what is tested, on the HTTP library's own clock; whole seconds are the
    // settings' unit, and all cases run at once, so the test waits one second in all.
    OverrideNetworkSettings(R"({"ConnectionTimeout": 1, "RequestTimeout": 1})");
    server.SetHandler([](const testing_support::LocalHttpServer::Received& r) {
        Reply reply;
        // Three seconds against a request time-out of one, so the answer is sure to be late.
        if (r.path == "/slow") reply.delay = 3000ms;
        // (1 << 20) + 10 is 1048586 bytes, ten more than the 1 MiB limit.
        if (r.path == "/large") reply.body = std::string((1 << 20) + 10, 'x');
        return reply;
    });
    struct Case {
        const char* name;
        std::string url;
        ErrorState state;
        const char* message;  // nullptr: any non-empty text
    };
    const std::string local = "http://" + server.authority();
    // The two time-outs have fixed messages. The remaining failures share the state Error, and
    // their text is left open as long as there is some. The last case is plain http to a host that
    // is not loopback.
    const Case cases[] = {
        {"connect hangs", "http://" + hanging.authority() + "/x", ErrorState::ConnectionTimedOut,
         "Connection Timed Out!"},
        {"answer too late", local + "/slow", ErrorState::TimedOut, "Processing the request Timed Out!"},
        {"refused", "http://127.0.0.1:" + std::to_string(closedPort) + "/x", ErrorState::Error, nullptr},
        {"over 1 MiB", local + "/large", ErrorState::Error, nullptr},
        {"http off loopback", "http://example.com/x", ErrorState::Error, nullptr},
    };
    // A compile-time constant, needed for the sizes of the two arrays below.
    constexpr std::size_t kCases = std::size(cases);
    std::optional<NetworkError> failures[kCases];
    bool succeeded[kCases] = {};
    world.log().Clear();
    for (std::size_t i = 0; i < kCases; ++i) {
        // i is captured by value so that each callback writes to its own slot; by reference, all
        // of them would share the loop variable.
        NetworkManager::Instance().PostRequest(
            cases[i].url, "{}", [&succeeded, i](const std::string&) { succeeded[i] = true; },
            [&failures, i](const NetworkError& e) { failures[i] = e; });
    }
    // True once each case has an answer of either kind, so a wrong success does not hold up the
    // wait for the others.
    PumpUntil([&] {
        for (std::size_t i = 0; i < kCases; ++i) {
            if (!failures[i] && !succeeded[i]) return false;
        }
        return true;
    }, 10000ms);
    for (std::size_t i = 0; i < kCases; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(succeeded[i]);
        ASSERT_TRUE(failures[i]);
        const NetworkError& failure = *failures[i];
        EXPECT_EQ(failure.state, c.state);
        // A time-out comes without an HTTP answer, so there is no status and the code stays 0.
        if (c.state != ErrorState::Error) {
            EXPECT_EQ(failure.code, 0);
        }
        if (c.message) {
            EXPECT_EQ(failure.message, c.message);
        }
        EXPECT_FALSE(failure.message.empty());
        // One log line per failure: as many as there are failures that read the same.
        std::size_t alike = 0;
        // Counts this failure too, so the result is at least 1. If two cases fail with the same
        // state and text, the log holds that line twice and both cases expect 2.
        for (const auto& other : failures) {
            alike += other && other->state == failure.state && other->message == failure.message ? 1 : 0;
        }
        EXPECT_EQ(world.log().Count(std::string("HandleFailRequest with error state : ") + ToString(c.state) +
                                    "with error msg : " + failure.message),
                  alike);
    }
}

TEST_F(NetworkManagerTest, AbortAllEmptiesTheTableAndEachRequestFailsAsAborted) {
    Reply slow;
    // Long enough that neither request can be answered before AbortAll runs.
    slow.delay = 1000ms;
    server.SetHandler([slow](const auto&) { return slow; });
    auto& manager = NetworkManager::Instance();
    std::vector<NetworkError> failures;
    // No success callback is given: a request that succeeded would leave the list short, and the
    // wait for two failures would run out.
    for (int i = 0; i < 2; ++i) manager.GetRequest(Url(), nullptr, [&](const NetworkError& e) { failures.push_back(e); });
    manager.AbortAll();
    // The table must be empty as soon as AbortAll returns, while the failure callbacks may still
    // be on their way and are waited for next.
    EXPECT_TRUE(manager.RequestTable().empty());
    ASSERT_TRUE(PumpUntil([&] { return failures.size() == 2; }));
    for (const auto& e : failures) {
        EXPECT_EQ(e.state, ErrorState::Aborted);
        EXPECT_EQ(e.message, "Request Aborted!");
    }
}

TEST_F(NetworkManagerTest, HostsWithoutSchemeUseHttpOnLoopbackAndHttpsElsewhere) {
    // Loopback is recognised with or without a port, by name, by IPv4 address and as a bracketed
    // IPv6 address. A scheme that is already there is kept, as in the last line, where http stays
    // http for a remote host.
    EXPECT_EQ(ClientRequestSupport::RequestPath("127.0.0.1:8787", "/a"), "http://127.0.0.1:8787/a");
    EXPECT_EQ(ClientRequestSupport::RequestPath("localhost", "/a"), "http://localhost/a");
    EXPECT_EQ(ClientRequestSupport::RequestPath("[::1]:9", "/a"), "http://[::1]:9/a");
    EXPECT_EQ(ClientRequestSupport::RequestPath("api.example.com", "/a"), "https://api.example.com/a");
    EXPECT_EQ(ClientRequestSupport::RequestPath("http://api.example.com", "/a"), "http://api.example.com/a");
}

TEST_F(NetworkManagerTest, TheServerOverrideWinsOverTheSettings) {
    EXPECT_EQ(NetworkManager::Instance().SerDomain(), server.authority());
    // Setting the override to "" removes it, and the domain then comes from the settings:
    // ProServerDomain at first, and DevServerDomain once isDevDomain is set.
    NetworkManager::SetServerOverride("");
    EXPECT_EQ(NetworkManager::Instance().SerDomain(), NetworkManager::Instance().Config().ProServerDomain);
    NetworkManager::Instance().isDevDomain = true;
    EXPECT_EQ(NetworkManager::Instance().SerDomain(), NetworkManager::Instance().Config().DevServerDomain);
}

}  // namespace
}  // namespace network_test
