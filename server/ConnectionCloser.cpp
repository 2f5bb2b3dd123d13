/*
 * Finds a socket of this process by walking /proc/self/fd and comparing its end points, then shuts
 * it down. Both ports and the peer's address must match, the address as numeric text in the form
 * getnameinfo writes.
 */
#include "server/ConnectionCloser.h"

#include <netdb.h>
#include <sys/socket.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <utility>

namespace devserver {
namespace {

// Other socket families, such as Unix sockets, have no port to compare and give none.
std::optional<std::pair<std::string, int>> EndPoint(const sockaddr_storage& addr, socklen_t len) {
    char host[NI_MAXHOST];
    char port[NI_MAXSERV];
    if (addr.ss_family != AF_INET && addr.ss_family != AF_INET6) return std::nullopt;
    if (getnameinfo(reinterpret_cast<const sockaddr*>(&addr), len, host, sizeof host, port, sizeof port,
                    NI_NUMERICHOST | NI_NUMERICSERV) != 0) {
        return std::nullopt;
    }
    return std::make_pair(std::string(host), std::atoi(port));
}

}  // namespace

bool ConnectionCloser::Close(int localPort, const std::string& remoteAddr, int remotePort) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", ec)) {
        const int fd = std::atoi(entry.path().filename().c_str());
        struct stat st {};
        // Files, pipes and the like are skipped, as are sockets without a peer below, such as a
        // listening one.
        if (fstat(fd, &st) != 0 || !S_ISSOCK(st.st_mode)) continue;
        sockaddr_storage local{};
        sockaddr_storage peer{};
        socklen_t localLen = sizeof local;
        socklen_t peerLen = sizeof peer;
        if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localLen) != 0 ||
            getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerLen) != 0) {
            continue;
        }
        auto l = EndPoint(local, localLen);
        auto p = EndPoint(peer, peerLen);
        if (l && p && l->second == localPort && p->second == remotePort && p->first == remoteAddr) {
            // Shuts down without closing: the descriptor still belongs to its owner, and closing
            // it here would free its number for reuse while the owner goes on using it.
            return shutdown(fd, SHUT_RDWR) == 0;
        }
    }
    return false;
}

}  // namespace devserver
