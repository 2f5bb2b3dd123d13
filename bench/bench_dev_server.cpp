// The dev server on loopback, in-process: login latency under load (2,000 logins from four
// kept-alive clients, p50/p99), 64 logins at one moment, the time one answer takes on a
// kept-alive connection, and the latency of a login while 32 slow clients each trickle one
// header line every 3 s.
// Then logins and paying requests from 8 clients, against one server on an SQLite file and
// against two servers sharing one PostgreSQL database (p50/p99 and requests per second).
// The figures held against the targets: p99 under load < 20 ms; a login beside the slow
// clients < 50 ms (the worst of its runs).
#include "engine/core/Log.h"
#include "server/DevServer.h"
#include "server/SaltedCipher.h"

#include <arpa/inet.h>
#include <pwd.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <benchmark/benchmark.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cerrno>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// The server on a free loopback port with a database file in a fresh folder, as a player runs it.
struct Server {
    Server() {
        engine::Log::SetConsoleEnabled(false);
        std::string pattern = (std::filesystem::temp_directory_path() / "plateful-bench-server-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        dir = pattern;
        devserver::DevServerOptions options;
        options.bind = "127.0.0.1";
        options.port = 0;
        options.dbPath = dir + "/devserver.db";
        options.logRequests = false;
        std::string error;
        server = devserver::DevServer::Create(options, error);
        if (!server || !server->Start(error)) std::abort();
    }
    ~Server() {
        server->Stop();
        server.reset();
        std::filesystem::remove_all(dir);
    }
    std::unique_ptr<httplib::Client> Client() const {
        auto client = std::make_unique<httplib::Client>("127.0.0.1", server->Port());
        client->set_connection_timeout(5);
        client->set_read_timeout(5);
        client->set_keep_alive(true);
        return client;
    }
    std::string dir;
    std::unique_ptr<devserver::DevServer> server;
};

std::string LoginBody(const std::string& uid) {
    return nlohmann::json{{"app_pkg", "com.plateful.game"}, {"app_id", "plateful"}, {"app_version", "1.0.0"},
                          {"idfa", "bench"}, {"idfv", "bench"}, {"country", "US"}, {"platform", "Android"},
                          {"language", "English"}, {"timezone", 0}, {"mcc_mnc", ""}, {"carrier", ""},
                          {"os_version", "Linux"}, {"device_model", "pc"}, {"device_name", "pc"},
                          {"resolution", "1080*1920"}, {"uid", uid}, {"gaid", ""}, {"android_id", ""},
                          {"timestamp_milli", "1700000000000"}}
        .dump();
}

// Milliseconds for one login, or a negative number when it failed.
double TimedLogin(httplib::Client& client, const std::string& uid) {
    const auto start = Clock::now();
    auto res = client.Post("/zr_auth/auth_user", LoginBody(uid), "application/json");
    const double ms = Ms(Clock::now() - start);
    return res && res->status == 200 ? ms : -1.0;
}

double Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const auto at = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(at, values.size() - 1)];
}

void BM_LoginsUnderLoad(benchmark::State& state) {
    constexpr int kClients = 4;
    constexpr int kLogins = 2000;
    Server server;
    std::vector<double> all;
    int failed = 0;
    for (auto _ : state) {
        std::vector<std::vector<double>> times(kClients);
        std::vector<std::thread> threads;
        for (int c = 0; c < kClients; ++c) {
            threads.emplace_back([&, c] {
                auto client = server.Client();
                const std::string uid = "bench-load-" + std::to_string(c);
                for (int i = 0; i < kLogins / kClients; ++i) times[c].push_back(TimedLogin(*client, uid));
            });
        }
        for (auto& t : threads) t.join();
        for (const auto& list : times) {
            for (double ms : list) {
                if (ms < 0) ++failed;
                else all.push_back(ms);
            }
        }
    }
    state.counters["p50_ms"] = Percentile(all, 0.50);
    state.counters["p99_ms"] = Percentile(all, 0.99);
    state.counters["max_ms"] = Percentile(all, 1.0);
    state.counters["failed"] = failed;
    if (failed > 0) state.SkipWithError("some logins failed");
}
BENCHMARK(BM_LoginsUnderLoad)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

// 64 players' logins at the same moment, each on a new connection: a short listen queue drops
// handshakes in such a burst, and the kernel retries them only after a second.
void BM_LoginBurst(benchmark::State& state) {
    constexpr int kClients = 64;
    Server server;
    std::vector<double> all;
    int failed = 0;
    for (auto _ : state) {
        std::vector<double> times(kClients);
        std::atomic<int> ready{0};
        std::vector<std::thread> threads;
        for (int c = 0; c < kClients; ++c) {
            threads.emplace_back([&, c] {
                auto client = server.Client();
                ++ready;
                while (ready < kClients) std::this_thread::yield();
                times[c] = TimedLogin(*client, "bench-burst-" + std::to_string(c));
            });
        }
        for (auto& t : threads) t.join();
        for (double ms : times) {
            if (ms < 0) ++failed;
            else all.push_back(ms);
        }
    }
    state.counters["p50_ms"] = Percentile(all, 0.50);
    state.counters["max_ms"] = Percentile(all, 1.0);
    state.counters["failed"] = failed;
    if (failed > 0) state.SkipWithError("some logins failed");
}
BENCHMARK(BM_LoginBurst)->Iterations(5)->UseRealTime()->Unit(benchmark::kMillisecond);

// One small answer after another on the same connection: each waits for the last one's
// acknowledgement when the server writes an answer in two pieces with Nagle's algorithm on.
void BM_KeptAliveAnswer(benchmark::State& state) {
    Server server;
    auto client = server.Client();
    for (auto _ : state) {
        auto res = client->Get("/zr_auth/timestamp?app_id=plateful&app_pkg=p&country=US");
        if (!res || res->status != 200) state.SkipWithError("no answer");
    }
}
BENCHMARK(BM_KeptAliveAnswer)->UseRealTime()->Unit(benchmark::kMicrosecond)->MinTime(0.5);

// Clients that open a request and send one header line every 3 s, never finishing it; one the
// server cuts off connects again at its next line, as a hostile client would.
class SlowClients {
public:
    SlowClients(int port, int count) : port_(port) {
        for (int i = 0; i < count; ++i) fds_.push_back(Open());
        thread_ = std::thread([this] {
            std::unique_lock lock(mutex_);
            for (int line = 0; !stop_; ++line) {
                if (wake_.wait_for(lock, std::chrono::seconds(3), [this] { return stop_; })) break;
                const std::string header = "X-Slow-" + std::to_string(line) + ": 1\r\n";
                for (int& fd : fds_) {
                    if (Closed(fd)) {
                        close(fd);
                        fd = Open();
                    } else {
                        (void)!send(fd, header.data(), header.size(), MSG_NOSIGNAL);
                    }
                }
            }
        });
    }
    ~SlowClients() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        thread_.join();
        for (int fd : fds_) close(fd);
    }

private:
    int Open() const {
        const int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port_));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) std::abort();
        const std::string start = "POST /zr_auth/auth_user HTTP/1.1\r\nHost: 127.0.0.1\r\n";
        (void)!send(fd, start.data(), start.size(), MSG_NOSIGNAL);
        return fd;
    }
    // True when the server has answered (refused) or closed this connection.
    static bool Closed(int fd) {
        char byte;
        const ssize_t n = recv(fd, &byte, 1, MSG_DONTWAIT | MSG_PEEK);
        return n >= 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
    }

    int port_;
    std::vector<int> fds_;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
};

// Logins on fresh connections, one every 100 ms for 4 s (so across a round of header lines),
// beside 32 slow clients. A login that gets no answer within 5 s counts as failed.
void BM_LoginBesideSlowClients(benchmark::State& state) {
    Server server;
    std::vector<double> times;
    int failed = 0;
    for (auto _ : state) {
        SlowClients slow(server.server->Port(), 32);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        const auto end = Clock::now() + std::chrono::seconds(4);
        for (int i = 0; Clock::now() < end; ++i) {
            auto client = server.Client();
            const double ms = TimedLogin(*client, "bench-slow-" + std::to_string(i));
            if (ms < 0) ++failed;
            else times.push_back(ms);
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }
    state.counters["logins"] = static_cast<double>(times.size());
    state.counters["p50_ms"] = Percentile(times, 0.50);
    state.counters["max_ms"] = Percentile(times, 1.0);
    state.counters["failed"] = failed;
    if (failed > 0) state.SkipWithError("some logins got no answer");
}
BENCHMARK(BM_LoginBesideSlowClients)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

// A PostgreSQL server of its own for the bench: initdb in a fresh folder (as nobody when run as
// root), a socket there only, stopped at the end. `uri` stays empty when it could not start.
struct Postgres {
    Postgres() {
        namespace fs = std::filesystem;
        std::error_code ec;
        for (const auto& version : fs::directory_iterator("/usr/lib/postgresql", ec)) {
            const std::string candidate = version.path().string() + "/bin";
            if (fs::exists(candidate + "/initdb") && candidate > bin) bin = candidate;
        }
        if (bin.empty()) return;
        std::string pattern = (fs::temp_directory_path() / "plateful-bench-pg-XXXXXX").string();
        if (!mkdtemp(pattern.data())) return;
        dir = pattern;
        if (geteuid() == 0) {
            const passwd* nobody = getpwnam("nobody");
            if (!nobody || chown(dir.c_str(), nobody->pw_uid, nobody->pw_gid) != 0) return;
            as = "runuser -u nobody -- ";
        }
        if (Run("'" + bin + "/initdb' -D '" + dir + "/data' -A trust -U plateful --no-sync > /dev/null 2>&1") != 0) {
            return;
        }
        if (Run("'" + bin + "/pg_ctl' -D '" + dir + "/data' -w -l '" + dir + "/log' -o \"-k '" + dir +
                "' -p 5432 -c listen_addresses='' -c fsync=off\" start > /dev/null 2>&1") != 0) {
            return;
        }
        started = true;
        uri = "postgresql://plateful@/postgres?host=" + dir + "&port=5432";
    }
    ~Postgres() {
        if (started) Run("'" + bin + "/pg_ctl' -D '" + dir + "/data' -m fast -w stop > /dev/null 2>&1");
        if (!dir.empty()) std::filesystem::remove_all(dir);
    }
    int Run(const std::string& command) const { return std::system((as + command).c_str()); }
    std::string bin, dir, as, uri;
    bool started = false;
};

std::unique_ptr<devserver::DevServer> StartOn(const std::string& db) {
    devserver::DevServerOptions options;
    options.bind = "127.0.0.1";
    options.port = 0;
    options.dbPath = db;
    options.logRequests = false;
    std::string error;
    auto server = devserver::DevServer::Create(options, error);
    if (!server || !server->Start(error)) return nullptr;
    return server;
}

// 2,000 logins and as many cash checks (a paying route: replay rule, ledger) from 8 kept-alive
// clients, client c on server c % servers.size(); every request's time goes into the figures.
void MixedLoad(benchmark::State& state, const std::vector<devserver::DevServer*>& servers) {
    constexpr int kClients = 8;
    constexpr int kRounds = 2000 / kClients;
    std::vector<double> all;
    int failed = 0;
    double seconds = 0;
    for (auto _ : state) {
        std::vector<std::vector<double>> times(kClients);
        std::atomic<int> failures{0};
        const auto start = Clock::now();
        std::vector<std::thread> threads;
        for (int c = 0; c < kClients; ++c) {
            threads.emplace_back([&, c] {
                httplib::Client client("127.0.0.1", servers[static_cast<std::size_t>(c) % servers.size()]->Port());
                client.set_keep_alive(true);
                client.set_read_timeout(10);
                const std::string uid = "bench-mixed-" + std::to_string(c) + "-" + std::to_string(state.iterations());
                for (int i = 0; i < kRounds; ++i) {
                    auto begin = Clock::now();
                    auto login = client.Post("/zr_auth/auth_user", LoginBody(uid), "application/json");
                    times[c].push_back(Ms(Clock::now() - begin));
                    if (!login || login->status != 200) {
                        ++failures;
                        continue;
                    }
                    // The answer's meta holds the token; the bench reads it the way the game does.
                    const auto envelope = nlohmann::json::parse(login->body, nullptr, false);
                    const auto meta = devserver::SaltedCipher::Decrypt("plateful-dev-login-passphrase",
                                                                       envelope.value("meta", ""));
                    const std::string token =
                        meta ? nlohmann::json::parse(*meta, nullptr, false).value("session_token", "") : "";
                    const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                                         std::chrono::system_clock::now().time_since_epoch())
                                         .count();
                    const std::string body =
                        nlohmann::json{{"uid", uid}, {"timestamp_milli", now + i}, {"reward_id", "checkin_2"},
                                       {"reward_type", "redpack"}, {"reward_amount", 100}}
                            .dump();
                    begin = Clock::now();
                    auto check = client.Post("/protected/zr_game_acts/zestrix/rewards/verify",
                                             {{"Authorization", "Bearer " + token}}, body, "application/json");
                    times[c].push_back(Ms(Clock::now() - begin));
                    if (!check || check->status != 200) ++failures;
                }
            });
        }
        for (auto& t : threads) t.join();
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
        failed += failures;
        for (const auto& list : times) all.insert(all.end(), list.begin(), list.end());
    }
    state.counters["p50_ms"] = Percentile(all, 0.50);
    state.counters["p99_ms"] = Percentile(all, 0.99);
    state.counters["requests_per_s"] = seconds > 0 ? static_cast<double>(all.size()) / seconds : 0.0;
    state.counters["failed"] = failed;
    if (failed > 0) state.SkipWithError("some requests failed");
}

void BM_MixedLoadOneServerOnSqlite(benchmark::State& state) {
    Server server;
    MixedLoad(state, {server.server.get()});
}
BENCHMARK(BM_MixedLoadOneServerOnSqlite)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

// Two servers, each with its own connection (in this process, as the bench runs servers), on one
// PostgreSQL database.
void BM_MixedLoadTwoServersOnPostgres(benchmark::State& state) {
    Postgres postgres;
    if (postgres.uri.empty()) {
        state.SkipWithError("no PostgreSQL server could be started (is the postgresql package installed?)");
        for (auto _ : state) {
        }
        return;
    }
    auto first = StartOn(postgres.uri);
    auto second = StartOn(postgres.uri);
    if (!first || !second) {
        state.SkipWithError("the servers did not start on PostgreSQL");
        for (auto _ : state) {
        }
        return;
    }
    MixedLoad(state, {first.get(), second.get()});
    first->Stop();
    second->Stop();
}
BENCHMARK(BM_MixedLoadTwoServersOnPostgres)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
