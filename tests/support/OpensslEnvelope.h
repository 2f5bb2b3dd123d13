#pragma once
// Encrypts text the way `openssl enc -aes-256-cbc -md md5 -salt -base64 -A -pass pass:P` does:
// "Salted__", an 8-byte salt, then AES-256-CBC under the MD5-derived key and IV, in Base64.
// Test servers use it to answer a login.
#include <string>
#include <string_view>

namespace testing_support {

std::string OpensslEncrypt(std::string_view plainText, std::string_view passphrase);

}  // namespace testing_support
