// How the server shares its workers among clients: slow and idle clients are cut off, a full
// server says so (503) instead of stalling, and many logins at once are all answered.
#include "InProcessDevServerTest.h"

#include "engine/core/Application.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <future>
#include <sstream>
#include <thread>
#include <vector>

namespace server_test {
namespace {

using Clock = std::chrono::steady_clock;

// A bare TCP client, to send requests in pieces the HTTP client cannot.
class RawClient {
public:
    explicit RawClient(int port) {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected_ = connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~RawClient() { close(fd_); }
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    bool Connected() const { return connected_; }
    bool Send(const std::string& text) {
        return send(fd_, text.data(), text.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(text.size());
    }
    // Everything the server sends until it closes the connection (or, given `enough`, until
    // that has arrived); `closed` is false when the connection was still open after `timeoutMs`.
    std::string ReadUntilClosed(int timeoutMs, bool& closed, const std::string& enough = "") {
        std::string text;
        closed = false;
        const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
        while (Clock::now() < end) {
            pollfd p{fd_, POLLIN, 0};
            if (poll(&p, 1, 20) <= 0) continue;
            char chunk[4096];
            const ssize_t n = recv(fd_, chunk, sizeof chunk, 0);
            if (n <= 0) {
                closed = true;
                break;
            }
            text.append(chunk, static_cast<std::size_t>(n));
            if (!enough.empty() && text.find(enough) != std::string::npos) break;
        }
        return text;
    }

private:
    int fd_ = -1;
    bool connected_ = false;
};

const std::string kHealth = "GET /__test/health HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";

int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

class ConnectionTest : public InProcessDevServerTest {
protected:
    // Restarts the server with these connection limits over the shipped settings.
    void StartWithLimits(const json& limits) {
        std::ifstream in(engine::Application::resourcesPath() + "/Settings/DevServer.json");
        std::stringstream text;
        text << in.rdbuf();
        json settings = json::parse(text.str());
        settings["Connections"].merge_patch(limits);
        const std::string path = temp.File("settings.json");
        std::ofstream(path) << settings.dump();
        devserver::DevServerOptions options;
        options.settingsPath = path;
        StartServer(options);
    }
};

TEST_F(ConnectionTest, TwoThousandLoginsFromFourClientsAreAllAnswered) {
    constexpr int kClients = 4;
    constexpr int kLoginsEach = 500;
    std::atomic<int> answered{0};
    std::atomic<int> failed{0};
    std::vector<std::thread> clients;
    for (int c = 0; c < kClients; ++c) {
        clients.emplace_back([&, c] {
            auto client = NewClient();
            client->set_keep_alive(true);
            const std::string body = LoginBody("load-" + std::to_string(c)).dump();
            for (int i = 0; i < kLoginsEach; ++i) {
                auto res = client->Post("/zr_auth/auth_user", body, "application/json");
                (res && res->status == 200 ? answered : failed)++;
            }
        });
    }
    for (auto& t : clients) t.join();
    EXPECT_EQ(answered, kClients * kLoginsEach);
    EXPECT_EQ(failed, 0);
    for (int c = 0; c < kClients; ++c) EXPECT_TRUE(server->Store().FindUser("load-" + std::to_string(c)));
}

TEST_F(ConnectionTest, ALoginSucceedsBesideThirtyTwoSlowClients) {
    // Each slow client keeps sending header lines, never finishing its request, while the
    // login runs: a server that gives every connection a worker has none left for it.
    std::vector<std::unique_ptr<RawClient>> slow;
    for (int i = 0; i < 32; ++i) {
        slow.push_back(std::make_unique<RawClient>(server->Port()));
        ASSERT_TRUE(slow.back()->Connected());
        slow.back()->Send("POST /zr_auth/auth_user HTTP/1.1\r\nHost: 127.0.0.1\r\n");
    }
    std::atomic<bool> done{false};
    std::thread trickle([&] {
        for (int line = 0; !done; ++line) {
            for (auto& s : slow) s->Send("X-Slow-" + std::to_string(line) + ": 1\r\n");
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    auto login = std::async(std::launch::async, [this] { return Login("beside-slow").user.value("uid", ""); });
    const bool answered = login.wait_for(std::chrono::seconds(4)) == std::future_status::ready;
    done = true;
    trickle.join();
    ASSERT_TRUE(answered);
    EXPECT_EQ(login.get(), "beside-slow");
}

TEST_F(ConnectionTest, SlowAndIdleConnectionsAreClosedInTime) {
    StartWithLimits({{"RequestTimeoutMs", 300}, {"KeepAliveTimeoutMs", 300}});
    struct Case {
        const char* name;
        std::string first;  // sent at once
        bool trickle;  // then a header line every 100 ms
        std::string answer;  // what the server sends before it closes
    };
    const Case cases[] = {
        {"a request head that trickles in", "GET /__test/health HTTP/1.1\r\n", true, "HTTP/1.1 408"},
        {"a connection that sends nothing", "", false, ""},
        {"a kept-alive connection left idle", kHealth, false, "HTTP/1.1 200"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RawClient client(server->Port());
        ASSERT_TRUE(client.Connected());
        if (!c.first.empty()) {
            ASSERT_TRUE(client.Send(c.first));
        }
        std::thread trickle;
        std::atomic<bool> done{false};
        if (c.trickle) {
            trickle = std::thread([&] {
                for (int line = 0; !done && line < 40; ++line) {
                    if (!client.Send("X-Line-" + std::to_string(line) + ": 1\r\n")) break;
                    std::this_thread::sleep_for(std::chrono::milliseconds(100));
                }
            });
        }
        bool closed = false;
        const std::string text = client.ReadUntilClosed(3000, closed);
        done = true;
        if (trickle.joinable()) trickle.join();
        EXPECT_TRUE(closed);
        EXPECT_EQ(text.substr(0, c.answer.size()), c.answer);
        EXPECT_EQ(Count(text, "HTTP/1.1 "), c.answer.empty() ? 0 : 1);
    }
}

TEST_F(ConnectionTest, PipelinedRequestsAreAnsweredInOrderAndCloseIsHonoured) {
    RawClient client(server->Port());
    ASSERT_TRUE(client.Connected());
    ASSERT_TRUE(client.Send(kHealth + kHealth + "GET /__test/health HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n"));
    bool closed = false;
    const std::string text = client.ReadUntilClosed(3000, closed);
    EXPECT_TRUE(closed);
    EXPECT_EQ(Count(text, "HTTP/1.1 200"), 3) << text;
}

TEST_F(ConnectionTest, ABodyItsAnswerDidNotReadIsNotTakenForTheNextRequest) {
    // A fault answers before the body is read; the next request on the connection still gets
    // its own answer.
    auto fault = Post("/__test/faults", {{"route", "/zr_auth/auth_user"}, {"action", "status"}, {"status", 503}});
    ASSERT_TRUE(fault && fault->status == 200);
    const std::string body = LoginBody("unread").dump();
    RawClient client(server->Port());
    ASSERT_TRUE(client.Connected());
    ASSERT_TRUE(client.Send("POST /zr_auth/auth_user HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\n"
                            "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body +
                            "GET /__test/health HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n"));
    bool closed = false;
    const std::string text = client.ReadUntilClosed(3000, closed);
    EXPECT_TRUE(closed);
    EXPECT_EQ(text.substr(0, 12), "HTTP/1.1 503");
    EXPECT_EQ(Count(text, "HTTP/1.1 200"), 1) << text;
    EXPECT_EQ(Count(text, "HTTP/1.1 400"), 0) << text;
}

TEST_F(ConnectionTest, AClientThatAsksToContinueHearsSoBeforeItSendsTheBody) {
    const std::string body = LoginBody("continued").dump();
    RawClient client(server->Port());
    ASSERT_TRUE(client.Connected());
    ASSERT_TRUE(client.Send("POST /zr_auth/auth_user HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\n"
                            "Expect: 100-continue\r\nConnection: close\r\nContent-Length: " +
                            std::to_string(body.size()) + "\r\n\r\n"));
    bool closed = false;
    EXPECT_EQ(client.ReadUntilClosed(1000, closed, "\r\n\r\n").substr(0, 12), "HTTP/1.1 100");
    ASSERT_FALSE(closed);
    ASSERT_TRUE(client.Send(body));
    EXPECT_EQ(client.ReadUntilClosed(3000, closed).substr(0, 12), "HTTP/1.1 200");
    EXPECT_TRUE(closed);
}

TEST_F(ConnectionTest, AFullServerAnswers503AndRecovers) {
    // One worker, no queue, and the worker held by an answer that waits until the test lets it
    // go: a second request meanwhile is refused at once instead of waiting its turn.
    StartWithLimits({{"Workers", 1}, {"QueueLimit", 0}});
    server->Faults().SetDelayMs(60000);
    auto get = [this] { return Get("/zr_auth/timestamp?app_id=plateful"); };
    auto one = std::async(std::launch::async, get);
    const auto held = Clock::now();
    while (server->Faults().Waiting() == 0 && Clock::now() - held < std::chrono::seconds(10)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const bool workerHeld = server->Faults().Waiting() == 1;
    auto two = std::async(std::launch::async, get);
    // Queued, the second would wait for the held worker: give it a bound, then let both go.
    const bool answeredWhileHeld = two.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    server->Faults().SetDelayMs(0);
    httplib::Result a = one.get(), b = two.get();
    ASSERT_TRUE(workerHeld);
    // Whether it was answered while the worker was held is the point, not how fast a busy
    // machine got the answer across.
    EXPECT_TRUE(answeredWhileHeld) << "the second request waited for the worker instead of being refused";
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->status, 200);
    ASSERT_EQ(b->status, 503);
    EXPECT_EQ(BodyOf(b).value("code", 0), 503);
    EXPECT_TRUE(b->has_header("Retry-After"));
    // The worker is free again once it has seen its last connection close, which a slow machine
    // may take a moment longer to do than the client takes to ask again: as a client honouring
    // Retry-After would, ask until the answer comes, within a few seconds.
    int status = 0;
    for (int attempt = 0; attempt < 30 && status != 200; ++attempt) {
        if (attempt > 0) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        auto later = Get("/zr_auth/timestamp?app_id=plateful");
        ASSERT_TRUE(later);
        status = later->status;
        ASSERT_TRUE(status == 200 || status == 503) << status;
    }
    EXPECT_EQ(status, 200) << "the server did not recover";
}

TEST_F(ConnectionTest, AConnectionBeyondTheLimitIsRefused) {
    StartWithLimits({{"MaxConnections", 2}});
    RawClient a(server->Port());
    RawClient b(server->Port());
    ASSERT_TRUE(a.Connected() && b.Connected());
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    RawClient c(server->Port());
    ASSERT_TRUE(c.Connected());
    bool closed = false;
    const std::string refused = c.ReadUntilClosed(3000, closed);
    EXPECT_TRUE(closed);
    EXPECT_EQ(refused.substr(0, 12), "HTTP/1.1 503");
    // The two already open are served as usual.
    ASSERT_TRUE(a.Send(kHealth));
    bool closedA = false;
    EXPECT_EQ(a.ReadUntilClosed(300, closedA).substr(0, 12), "HTTP/1.1 200");
    EXPECT_FALSE(closedA);
}

}  // namespace
}  // namespace server_test
