/*
 * Gives a test its own throw-away PostgreSQL server. The constructor finds the programs, hands the
 * folder to an unprivileged user when run as root, creates the data folder and starts the server,
 * in that order. A step that fails fills `missing` or `error` and returns early, so a test looks
 * at `missing` to skip, then at Started(), and only then uses Uri(). Data, logs and socket all lie
 * in dir_.
 */
#pragma once
#include "TempDir.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace server_test {

// A real PostgreSQL server for one test: initdb in a temporary folder as an unprivileged user
// (the server refuses to run as root), listening only on a socket in that folder, stopped at the
// end. `missing` is set when the server programs are not installed.
class PostgresServer {
public:
    PostgresServer() {
        namespace fs = std::filesystem;
        std::string best;
        std::error_code ec;
        // With `ec` passed, a folder that does not exist gives an empty loop instead of an
        // exception. Paths compare as text, so .../16/bin wins over .../15/bin.
        for (const auto& version : fs::directory_iterator("/usr/lib/postgresql", ec)) {
            const std::string bin = version.path().string() + "/bin";
            if (fs::exists(bin + "/initdb") && fs::exists(bin + "/pg_ctl") && bin > best) best = bin;
        }
        if (best.empty()) {
            missing = "PostgreSQL's server programs (initdb, pg_ctl under /usr/lib/postgresql) are not installed; "
                      "scripts/install-deps installs the postgresql package";
            return;
        }
        bin_ = best;
        if (geteuid() == 0) {
            const passwd* nobody = getpwnam("nobody");
            if (!nobody || chown(dir_.path().c_str(), nobody->pw_uid, nobody->pw_gid) != 0) {
                error = "cannot hand the folder to the user nobody";
                return;
            }
            as_ = "runuser -u nobody -- ";
        }
        const std::string data = dir_.File("data");
        if (Run("'" + bin_ + "/initdb' -D '" + data + "' -A trust -U plateful --no-sync -E UTF8 > '" +
                dir_.File("initdb.log") + "' 2>&1") != 0) {
            error = "initdb failed: " + Slurp(dir_.File("initdb.log"));
            return;
        }
        // -w waits until the server accepts connections, so Uri() works as soon as the constructor
        // returns. With no TCP address the port only names the socket file, so the fixed 5432
        // cannot clash with another server.
        if (Run("'" + bin_ + "/pg_ctl' -D '" + data + "' -w -l '" + dir_.File("server.log") + "' -o \"-k '" +
                dir_.path() + "' -p 5432 -c listen_addresses='' -c fsync=off\" start > /dev/null 2>&1") != 0) {
            error = "the server did not start: " + Slurp(dir_.File("server.log"));
            return;
        }
        started_ = true;
    }
    ~PostgresServer() {
        // dir_ is destroyed after this body, so the server is down before its folder goes.
        if (started_) Run("'" + bin_ + "/pg_ctl' -D '" + dir_.File("data") + "' -m immediate -w stop > /dev/null 2>&1");
    }
    PostgresServer(const PostgresServer&) = delete;
    PostgresServer& operator=(const PostgresServer&) = delete;

    bool Started() const { return started_; }
    std::string Uri() const { return "postgresql://plateful@/postgres?host=" + dir_.path() + "&port=5432"; }

    std::string missing;
    std::string error;

private:
    int Run(const std::string& command) const { return std::system((as_ + command).c_str()); }
    static std::string Slurp(const std::string& path) {
        std::ifstream in(path);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    testing_support::TempDir dir_;
    std::string bin_;
    std::string as_;
    bool started_ = false;
};

}  // namespace server_test
