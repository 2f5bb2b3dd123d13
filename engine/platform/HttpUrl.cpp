/*
 * Works on text alone, with no name lookup: a host counts as loopback by its spelling or by the
 * address it parses to. HostOfAuthority keeps the brackets of an IPv6 host and IsLoopbackHost
 * strips them, so the result of one can go straight into the other. PercentEncode is independent
 * of both.
 */
#include "engine/platform/HttpUrl.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>

namespace engine {

std::string HttpUrl::PercentEncode(std::string_view value) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size());
    for (const char ch : value) {
        // Unsigned, because isalnum is undefined for negative values other than EOF and a negative
        // byte would index outside kHex.
        const auto byte = static_cast<unsigned char>(ch);
        if (std::isalnum(byte) || byte == '-' || byte == '.' || byte == '_' || byte == '~') {
            out.push_back(ch);
        } else {
            out.push_back('%');
            // High four bits first: a space, 0x20, becomes %20.
            out.push_back(kHex[byte >> 4]);
            out.push_back(kHex[byte & 0x0F]);
        }
    }
    return out;
}

bool HttpUrl::IsLoopbackHost(std::string_view host) {
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    if (host.empty() || host.size() > 64) return false;
    std::string text(host);
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (text == "localhost") return true;
    in_addr v4{};
    if (inet_pton(AF_INET, text.c_str(), &v4) == 1) {
        return (ntohl(v4.s_addr) >> 24) == 127;
    }
    in6_addr v6{};
    if (inet_pton(AF_INET6, text.c_str(), &v6) == 1) {
        static const std::uint8_t kLoopback6[16] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
        if (std::memcmp(v6.s6_addr, kLoopback6, 16) == 0) return true;
        // An IPv4-mapped loopback address (::ffff:127.x.y.z).
        static const std::uint8_t kMappedPrefix[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF};
        return std::memcmp(v6.s6_addr, kMappedPrefix, 12) == 0 && v6.s6_addr[12] == 127;
    }
    return false;
}

std::string_view HttpUrl::HostOfAuthority(std::string_view authority) {
    if (!authority.empty() && authority.front() == '[') {
        const auto close = authority.find(']');
        // The closing bracket is kept: "[::1]:8080" gives "[::1]". Without one, the whole text
        // comes back.
        return close == std::string_view::npos ? authority : authority.substr(0, close + 1);
    }
    const auto first = authority.find(':');
    if (first == std::string_view::npos) return authority;
    // More than one colon without brackets: a bare IPv6 address, no port.
    if (authority.find(':', first + 1) != std::string_view::npos) return authority;
    return authority.substr(0, first);
}

}  // namespace engine
