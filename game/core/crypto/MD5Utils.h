#pragma once
// MD5 digests as the save store and the server expect them.
#include <string>
#include <string_view>

class MD5Utils {
public:
    // MD5 of the UTF-8 bytes of `plainText` as 32 lower-case hexadecimal digits.
    static std::string Md5Encript(std::string_view plainText);
};
