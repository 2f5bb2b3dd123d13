#pragma once
// What a byte-level decryption gives back: the text, and the text's UTF-8 bytes as read.
#include <cstdint>
#include <string>
#include <vector>

struct DecryptionResultEntity {
    // Decrypted text without its byte-order mark and without trailing NUL characters.
    std::string ResultOfString;
    // UTF-8 bytes of the decrypted text (byte-order mark dropped, trailing NULs kept).
    std::vector<std::uint8_t> ResultOfByteArray;
};
