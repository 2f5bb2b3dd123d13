#include "server/DevServer.h"

#include "engine/core/Application.h"

#include "engine/core/Log.h"
#include "server/ActivityRoutes.h"
#include "server/AuthRoutes.h"
#include "server/ConsoleRoutes.h"
#include "server/FaultResponder.h"
#include "server/GatedHttpServer.h"
#include "server/HttpReply.h"
#include "server/PostgresDb.h"
#include "server/ReportRoutes.h"
#include "server/TestControlRoutes.h"

#include <httplib.h>
#include <sys/socket.h>

#include <chrono>
#include <utility>

namespace devserver {
namespace {

constexpr std::size_t kMaxRequestBody = 1024 * 1024;

// SO_REUSEADDR only: the library's default also sets SO_REUSEPORT, which would let a second
// server share the port silently instead of failing to start.
void SocketOptions(socket_t sock) {
    int yes = 1;
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
}

// The library listens with a backlog of 5: a burst of new connections beyond that has its
// handshakes dropped and retried a second later, so the queue is made as long as the
// connection limit once the socket is bound.
void WidenBacklog(socket_t sock, int connections) {
    if (sock >= 0) listen(sock, connections);
}

}  // namespace

std::unique_ptr<DevServer> DevServer::Create(const DevServerOptions& options, std::string& error) {
    const std::string path = options.settingsPath.empty() ? DevServerSettings::DefaultPath() : options.settingsPath;
    auto settings = DevServerSettings::Load(path, error);
    if (!settings) return nullptr;
    if (!options.defaultUserType.empty()) {
        if (!DevServerSettings::IsUserType(options.defaultUserType)) {
            error = "the default user type must be a user-type string";
            return nullptr;
        }
        settings->defaultUserType = options.defaultUserType;
    }
    if (auto problem = ConsoleRoutes::StartProblem(settings->console, options.bind); !problem.empty()) {
        error = problem;
        return nullptr;
    }
    auto store = ServerStore::Open(options.dbPath, error);
    if (!store) {
        // A PostgreSQL URI may carry a password: never in the log.
        const std::string name =
            PostgresDb::IsUri(options.dbPath) ? PostgresDb::Redacted(options.dbPath) : options.dbPath;
        error = "cannot open " + name + ": " + error;
        return nullptr;
    }
    const std::string tables = engine::Application::resourcesPath() + "/CSVChart";
    auto cashRewards = CashRewardTable::Load(tables, error);
    if (!cashRewards) return nullptr;
    auto earnings = EarningsCeiling::Load(tables, error);
    if (!earnings) return nullptr;
    auto server = std::make_unique<DevServer>(options, std::move(*settings), std::move(store));
    server->context_.cashRewards = std::move(*cashRewards);
    server->context_.earnings = std::move(*earnings);
    return server;
}

DevServer::DevServer(const DevServerOptions& options, DevServerSettings settings, std::unique_ptr<ServerStore> store)
    : options_(options),
      store_(std::move(store)),
      context_{std::move(settings), *store_, clock_, faults_, SpecialRewardTable({}), CashRewardTable{},
                EarningsCeiling{}},
      http_(std::make_unique<GatedHttpServer>(context_.settings.connections)) {
    context_.rewards = SpecialRewardTable(context_.settings.specialRewards);
    faults_.SetDelayMs(options_.delayMs);
    for (const auto& rule : options_.faults) faults_.AddRule(rule);
    Configure();
}

DevServer::~DevServer() { Stop(); }

void DevServer::Configure() {
    httplib::Server& http = *http_;
    http.set_socket_options([this](socket_t sock) {
        SocketOptions(sock);
        listenSocket_ = sock;
    });
    http.set_payload_max_length(kMaxRequestBody);

    // Faults run before routing, so a spoiled request never reaches its handler or the store.
    http.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
        // The fault options play the game's network; the control routes and the console stay reliable.
        if (TestControlRoutes::IsControlPath(req.path) || ConsoleRoutes::IsConsolePath(req.path)) {
            return httplib::Server::HandlerResponse::Unhandled;
        }
        faults_.Delay();
        auto rule = faults_.Take(req.path);
        if (!rule) return httplib::Server::HandlerResponse::Unhandled;
        FaultResponder::Answer(*rule, req, res);
        return httplib::Server::HandlerResponse::Handled;
    });
    http.set_error_handler([](const httplib::Request&, httplib::Response& res) {
        if (res.body.empty()) {
            HttpReply::Error(res, res.status, res.status == 404 ? "no such route" : "request refused");
        }
    });
    // Exception texts can quote request content, so the answer and the log keep to the route.
    http.set_exception_handler([](const httplib::Request& req, httplib::Response& res, std::exception_ptr) {
        engine::Log::Error("devserver: internal error on " + req.path);
        HttpReply::Error(res, 500, "internal error");
    });
    if (options_.logRequests) {
        // Method, path and status only: no headers (tokens), no bodies, no query (ids).
        http.set_logger([](const httplib::Request& req, const httplib::Response& res) {
            engine::Log::Info("devserver: " + req.method + " " + req.path + " -> " + std::to_string(res.status));
        });
    }

    AuthRoutes::Register(http, context_);
    ReportRoutes::Register(http, context_);
    ActivityRoutes::Register(http, context_);
    if (options_.testControl) TestControlRoutes::Register(http, context_);
    console_ = std::make_unique<ConsoleRoutes>(context_);
    console_->Register(http);
}

bool DevServer::Bind(std::string& error) {
    if (options_.port < 0 || options_.port > 65535) {
        error = "the port must be 0..65535";
        return false;
    }
    if (!http_->Ready()) {
        error = "cannot set up the connection wait set";
        return false;
    }
    if (options_.port == 0) {
        port_ = http_->bind_to_any_port(options_.bind);
        if (port_ <= 0) {
            error = "cannot bind " + options_.bind;
            port_ = 0;
            return false;
        }
        WidenBacklog(listenSocket_, context_.settings.connections.maxConnections);
    } else {
        if (!http_->bind_to_port(options_.bind, options_.port)) {
            error = "cannot bind " + options_.bind + ":" + std::to_string(options_.port);
            return false;
        }
        port_ = options_.port;
        WidenBacklog(listenSocket_, context_.settings.connections.maxConnections);
    }
    return true;
}

bool DevServer::Listen() { return http_->listen_after_bind(); }

bool DevServer::Start(std::string& error) {
    if (thread_.joinable()) {
        error = "already started";
        return false;
    }
    if (!Bind(error)) return false;
    listenEnded_ = false;
    thread_ = std::thread([this] {
        Listen();
        listenEnded_ = true;
    });
    // Stop() only reaches a server that is already running, so wait until it is.
    while (!http_->is_running() && !listenEnded_) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (listenEnded_) {
        thread_.join();
        error = "the server stopped at once";
        return false;
    }
    return true;
}

void DevServer::Stop() {
    faults_.Interrupt();
    http_->stop();
    if (thread_.joinable()) thread_.join();
    http_->StopConnections();
}

std::string DevServer::Address() const {
    const bool v6 = options_.bind.find(':') != std::string::npos;
    return (v6 ? "[" + options_.bind + "]" : options_.bind) + ":" + std::to_string(port_);
}

}  // namespace devserver
