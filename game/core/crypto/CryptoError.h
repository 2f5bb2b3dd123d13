#pragma once
// Raised when data handed to the AES helpers cannot be read: text that is not Base64, or
// ciphertext that does not decrypt with the key given (wrong key, damaged or cut-off data).
// Callers that read saved values or server answers catch it and fall back.
#include <stdexcept>
#include <string>

class CryptoError : public std::runtime_error {
public:
    explicit CryptoError(const std::string& message) : std::runtime_error(message) {}
};
