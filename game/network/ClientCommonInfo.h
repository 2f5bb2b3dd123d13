#pragma once
// What the request bodies carry besides the device and app facts (UserBaseInfoManager): the
// stored e-mail address and the moment of writing. Main thread only.
#include <cstdint>
#include <string>

class ClientCommonInfo {
public:
    // The stored e-mail address.
    static std::string Email();
    // Current UTC time in milliseconds.
    static std::int64_t TimestampMilli();
};
