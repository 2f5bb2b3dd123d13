// The network layer on loopback: a whole login (request, decrypt, apply) and the per-frame cost
// of the HTTP poll, idle and with four requests waiting for their answers.
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/platform/Crypto.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/core/dispatch/MainDispatcher.h"
#include "game/network/LoginHelper.h"
#include "game/network/NetworkManager.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace {

// Text as `openssl enc -aes-256-cbc -md md5 -salt -base64` writes it.
std::string Encrypt(const std::string& plain, const std::string& passphrase) {
    using engine::Crypto;
    // The salt is fixed, so equal plaintext and passphrase give equal output on each run. One MD5
    // round yields 48 bytes: 32 for the AES-256 key and 16 for the IV.
    engine::Bytes salt = {1, 2, 3, 4, 5, 6, 7, 8};
    auto derived = Crypto::BytesToKeyMd5(Crypto::AsBytes(passphrase), salt, 1, 32, 16);
    auto cipher = Crypto::AesCbcEncrypt(derived->first, derived->second, Crypto::AsBytes(plain));
    // Layout before Base64: bytes 0 to 7 hold this marker, 8 to 15 the salt, and the ciphertext
    // starts at 16. The reader needs the salt from here to derive the same key and IV.
    engine::Bytes message = {'S', 'a', 'l', 't', 'e', 'd', '_', '_'};
    message.insert(message.end(), salt.begin(), salt.end());
    message.insert(message.end(), cipher->begin(), cipher->end());
    return Crypto::Base64Encode(message);
}

// A minimal keep-alive HTTP/1.1 server on a loopback port: answers every request with one fixed
// body, or (holding) reads requests and never answers.
class LoopbackServer {
public:
    // Binds with the port left at zero, so the system picks a free one; getsockname then reads
    // back which it was. The socket is already listening when the constructor returns, so
    // authority() can be used at once and early connections wait in the backlog.
    LoopbackServer(std::string body, bool holding) : body_(std::move(body)), holding_(holding) {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        const int on = 1;
        setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(listener_, 64);
        socklen_t length = sizeof address;
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        // Started last, because Run() reads the listener, the body and the holding flag without a
        // lock.
        thread_ = std::thread([this] { Run(); });
    }
    // The join must come before the closes: until the thread ends, it alone uses clients_ and the
    // sockets. It notices stop_ at the next loop test, so an idle server takes up to about 20 ms
    // to go.
    ~LoopbackServer() {
        stop_ = true;
        thread_.join();
        for (auto& [fd, buffer] : clients_) close(fd);
        close(listener_);
    }
    std::string authority() const { return "127.0.0.1:" + std::to_string(port_); }

private:
    void Run() {
        const std::string response = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                                     std::to_string(body_.size()) + "\r\n\r\n" + body_;
        while (!stop_) {
            // Rebuilt on each pass, since clients come and go. Slot 0 is the listener, and the
            // client loop below therefore starts at 1.
            std::vector<pollfd> fds{{listener_, POLLIN, 0}};
            for (auto& [fd, buffer] : clients_) fds.push_back({fd, POLLIN, 0});
            if (poll(fds.data(), fds.size(), 20) <= 0) continue;
            // Indexing the map is what registers the new connection, with an empty buffer. It is
            // first polled on the next pass, as fds was filled before it arrived.
            if (fds[0].revents & POLLIN) clients_[accept(listener_, nullptr, nullptr)];
            for (std::size_t i = 1; i < fds.size(); ++i) {
                if (!(fds[i].revents & (POLLIN | POLLHUP))) continue;
                char chunk[8192];
                const ssize_t n = read(fds[i].fd, chunk, sizeof chunk);
                // Zero means the peer closed the connection. Erasing the entry here does not upset
                // the loop, which walks fds and not the map.
                if (n <= 0) {
                    close(fds[i].fd);
                    clients_.erase(fds[i].fd);
                    continue;
                }
                std::string& buffer = clients_[fds[i].fd];
                buffer.append(chunk, static_cast<std::size_t>(n));
                // A read may bring part of a request or several at once, so this answers as many
                // complete ones as the buffer holds and keeps the rest for the next read. When
                // holding, the bytes just pile up.
                while (!holding_) {
                    const auto end = buffer.find("\r\n\r\n");
                    if (end == std::string::npos) break;
                    std::size_t bodyLength = 0;
                    const auto at = buffer.find("Content-Length: ");
                    // 16 is the length of "Content-Length: ". A match past the blank line belongs
                    // to a body and is ignored; with no such header the body counts as empty.
                    if (at != std::string::npos && at < end) bodyLength = std::stoul(buffer.substr(at + 16));
                    // With the blank line found at 100 and a body of 20, the request is complete
                    // at 124 bytes.
                    if (buffer.size() < end + 4 + bodyLength) break;
                    buffer.erase(0, end + 4 + bodyLength);
                    if (write(fds[i].fd, response.data(), response.size()) < 0) break;
                }
            }
        }
    }

    std::string body_;
    bool holding_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    // Keyed by socket; the value is what has been received and not yet answered.
    std::map<int, std::string> clients_;
};

// A fresh data folder and preference store, a dispatcher, and the server override.
struct Game {
    // The data path is set before the store opens and the override comes last, so the server must
    // already be listening to supply its address.
    explicit Game(const std::string& server) {
        engine::Log::SetConsoleEnabled(false);
        std::string pattern = (std::filesystem::temp_directory_path() / "plateful-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        dir = pattern;
        engine::Application::SetPersistentDataPath(dir);
        engine::PlayerPrefs::Open(dir);
        MainDispatcher::Instance().Active();
        NetworkManager::SetServerOverride(server);
    }
    ~Game() {
        // The store is closed before its folder is deleted.
        engine::PlayerPrefs::Close();
        std::filesystem::remove_all(dir);
    }
    std::string dir;
};

std::string LoginAnswer() {
    // The answer is encrypted with the client's own configured key, which is what lets the login
    // decrypt it.
    const std::string passphrase = engine::Settings::Load("NetworkConfig").value("SecretKey", std::string());
    nlohmann::json data = {
        {"user", {{"uid", "u-1"}, {"rid", "r-1"}, {"ref_code", "REF1"}, {"utype", "u_good"}}},
        {"config",
         {{"video_config", {{"Max_Video_Unit_Id", "v"}}},
          {"custom_config", {{"Max_Sdk_Key", "k"}, {"IntersAdInterval", 3}}},
          {"switch_config", {{"IsShowIntersAds", true}, {"IsShowRedeem", true}}}}},
    };
    // The outer object stays plain JSON; data and meta are encrypted separately under the same
    // passphrase.
    return nlohmann::json{{"data", Encrypt(data.dump(), passphrase)},
                          {"meta", Encrypt(R"({"session_token":"bench-token"})", passphrase)}}
        .dump();
}

void BM_LoginRoundTrip(benchmark::State& state) {
    // Declared before the game, so it is destroyed after it. The answer is encrypted once here,
    // outside the timing.
    LoopbackServer server(LoginAnswer(), false);
    Game game(server.authority());
    for (auto _ : state) {
        bool done = false;
        auto& helper = LoginHelper::Instance();
        // Both callbacks set done, so a failed login also ends the wait below; isLoginSuccess then
        // tells the two apart.
        helper.LoginRetryAction([&] { done = true; }, [&] { done = true; });
        while (!done) engine::World::Current().Step(0);
        if (!helper.isLoginSuccess) state.SkipWithError("login failed");
    }
}
// Median of five runs is the figure held against the target (5 ms).
BENCHMARK(BM_LoginRoundTrip)->UseRealTime()->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_PollIdle(benchmark::State& state) {
    // Touched before the loop, so any first-use set-up stays out of the timing.
    engine::HttpClient::Instance();
    for (auto _ : state) engine::HttpClient::PollInstance();
}
BENCHMARK(BM_PollIdle);

void BM_PollFourInFlight(benchmark::State& state) {
    // A holding server reads the requests and never replies, which keeps the transfers waiting for
    // the whole loop.
    LoopbackServer server("{}", true);
    Game game(server.authority());
    auto& client = engine::HttpClient::Instance();
    client.SetRequestTimeout(std::chrono::milliseconds(0));
    for (int i = 0; i < 4; ++i) {
        engine::HttpRequest request;
        request.url = "http://" + server.authority() + "/hold";
        client.Send(request, nullptr);
    }
    // Let the four connect and send, so the loop measures waiting transfers.
    for (int i = 0; i < 200; ++i) {
        // 200 rounds with a sleep of at least 500 microseconds each give the connections 100 ms or
        // more to settle.
        client.Poll();
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    for (auto _ : state) engine::HttpClient::PollInstance();
    // Had a request finished or failed, the loop would have timed fewer than four transfers, so
    // the result is rejected.
    if (client.InFlightCount() != 4) state.SkipWithError("requests did not stay in flight");
    // The client is shared with the other benchmarks, so the held requests are dropped here,
    // before the game and the server are destroyed.
    client.AbortAll();
    client.Poll();
}
BENCHMARK(BM_PollFourInFlight);

}  // namespace
