#pragma once
// Ends a client's connection from inside a request handler without sending a byte, for the
// "drop" fault. The HTTP library does not hand its socket to handlers, so the socket is found
// among the process's descriptors by its two end points.
#include <string>

namespace devserver {

class ConnectionCloser {
public:
    // Shuts down the socket whose local port is `localPort` and whose peer is
    // `remoteAddr`:`remotePort`. False when no such socket was found.
    static bool Close(int localPort, const std::string& remoteAddr, int remotePort);
};

}  // namespace devserver
