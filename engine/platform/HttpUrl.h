#pragma once
// URL helpers of the HTTP client: percent-encoding of values put into a URL, and the loopback
// test that decides where plain http may go.
#include <string>
#include <string_view>

namespace engine {

class HttpUrl {
public:
    // Percent-encodes every byte except the unreserved characters A-Z a-z 0-9 - . _ ~, so the
    // value can sit in a path segment or a query.
    static std::string PercentEncode(std::string_view value);
    // True for "localhost", 127.0.0.0/8 and ::1 (with or without brackets), any case.
    static bool IsLoopbackHost(std::string_view host);
    // The host part of "host", "host:port", "[v6]:port" or a bare IPv6 address.
    static std::string_view HostOfAuthority(std::string_view authority);
};

}  // namespace engine
