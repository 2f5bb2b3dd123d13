// plateful-devserver: the game's server API on loopback, for play and for tests.
// The first line on stdout is "listening on HOST:PORT" once the socket accepts connections.
#include "engine/core/Log.h"
#include "game/app/boot/ProductIdentity.h"
#include "server/DevServer.h"
#include "server/HttpReply.h"
#include "server/OperatorPassword.h"

#include <CLI/CLI.hpp>

#include <csignal>
#include <cstdio>
#include <ctime>
#include <iostream>

// Exit status 0 means a normal stop or a printed hash, 1 that hashing or starting the server
// failed, 2 a password that is too short or a --fault rule that does not parse. Errors go to
// stderr, which leaves stdout to the hash or the address line.
int main(int argc, char** argv) {
    ApplyProductIdentity();  // the game's names, as the game takes them first thing
    devserver::DevServerOptions options;
    std::vector<std::string> faultRules;
    bool quiet = false;
    bool hashPassword = false;

    CLI::App app{"plateful-devserver: a local server for the game's whole server API"};
    app.add_option("--bind", options.bind, "address to listen on (loopback unless you say otherwise)");
    app.add_option("--port", options.port, "TCP port; 0 picks a free one")->check(CLI::Range(0, 65535));
    app.add_option("--db", options.dbPath,
                   "SQLite file with the server's state (:memory: keeps nothing), or a postgresql:// URI");
    app.add_option("--settings", options.settingsPath, "settings file (default: resources/Settings/DevServer.json)");
    app.add_option("--default-user-type", options.defaultUserType, "user type of new users (u_unknown, u_good, ...)");
    app.add_flag("--test-control", options.testControl, "serve the /__test/ control routes to loopback peers");
    app.add_option("--delay-ms", options.delayMs, "delay every answer by this many milliseconds")
        ->check(CLI::Range(0, 600000));
    app.add_option("--fault", faultRules,
                   "ROUTE=ACTION, ACTION: a status (503), drop, truncate, malformed[:garbage|shape|base64|cipher|empty]; "
                   "append ' xN' to spoil only N answers; ROUTE may end in *");
    app.add_flag("--quiet", quiet, "no per-request log lines");
    app.add_flag("--hash-password", hashPassword,
                 "read an operator password from the first line of stdin, print its hash for Console.PasswordHash");
    // The macro returns from main itself on a bad command line and on --help. The variables bound
    // above hold the user's values only after this point.
    CLI11_PARSE(app, argc, argv);

    // Handled before any server is created, so hashing a password opens neither a socket nor the
    // database.
    if (hashPassword) {
        std::string password;
        std::getline(std::cin, password);
        // getline strips only the newline, so input with CRLF line ends would leave a carriage
        // return in the password and the hash would not fit what the operator types.
        if (!password.empty() && password.back() == '\r') password.pop_back();
        if (password.size() < 12) {
            std::cerr << "plateful-devserver: the operator password needs at least 12 characters\n";
            return 2;
        }
        auto hash = devserver::OperatorPassword::Hash(password);
        if (!hash) {
            std::cerr << "plateful-devserver: cannot hash the password\n";
            return 1;
        }
        std::cout << *hash << std::endl;
        return 0;
    }

    // The rules are parsed before the server exists, and the first bad one ends the program, so it
    // never runs with only part of the faults asked for.
    for (const auto& ruleText : faultRules) {
        std::string error;
        auto rule = devserver::FaultRule::Parse(ruleText, error);
        if (!rule) {
            std::cerr << "plateful-devserver: --fault " << ruleText << ": " << error << "\n";
            return 2;
        }
        options.faults.push_back(std::move(*rule));
    }
    options.logRequests = !quiet;

    // Signals are taken by sigtimedwait below, never by a handler on a server thread.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    // Has to come before the server is created: a new thread inherits the mask of the thread that
    // starts it. A server thread without the block could take SIGINT by its default action, which
    // ends the process without Stop().
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    // Writing to a client that has already closed its connection would otherwise kill the process;
    // now the write just fails.
    std::signal(SIGPIPE, SIG_IGN);

    std::string error;
    auto server = devserver::DevServer::Create(options, error);
    // Start is tried only when Create gave a server, and both report through the same string, so
    // one message serves either failure.
    if (!server || !server->Start(error)) {
        std::cerr << "plateful-devserver: " << error << "\n";
        return 1;
    }
    std::cout << "listening on " << server->Address() << std::endl;  // endl: the first line is flushed at once
    engine::Log::Info("devserver: serving " + server->Address() + (options.testControl ? " with test control" : ""));
    // The name localhost is accepted as it stands, other values go through IsLoopback. This only
    // warns; the server keeps serving.
    if (options.bind != "localhost" && !devserver::HttpReply::IsLoopback(options.bind)) {
        engine::Log::Warning("devserver: " + options.bind + " is not a loopback address; other machines can reach it");
    }

    // The wait ends after 200 ms without a signal and returns -1, so the loop looks at Running()
    // about five times a second and also ends when the server stops by itself.
    const timespec tick{0, 200 * 1000 * 1000};
    while (server->Running()) {
        const int sig = sigtimedwait(&signals, nullptr, &tick);
        if (sig == SIGINT || sig == SIGTERM) break;
    }
    server->Stop();
    engine::Log::Info("devserver: stopped");
    return 0;
}
