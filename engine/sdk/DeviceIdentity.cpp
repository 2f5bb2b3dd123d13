/*
 * Keeps two random identifiers, one in UUID form and one of 16 hex digits, in a small JSON file
 * under the persistent data path. Load reads the file, checks the form of each identifier, makes
 * anew whatever fails the check and writes both back only if something changed. The checks and the
 * generators must agree: an identifier the generators make has to pass the same check on the next
 * run, or it would be replaced at every start.
 */
#include "engine/sdk/DeviceIdentity.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <openssl/rand.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace engine {
namespace {

void FillRandom(unsigned char* out, std::size_t count) {
    // RAND_bytes returns 1 only on success, so any other result falls through to the second
    // source, which overwrites the whole buffer.
    if (RAND_bytes(out, static_cast<int>(count)) == 1) return;
    // Identifiers, not secrets: the standard source will do if OpenSSL cannot seed.
    std::random_device device;
    for (std::size_t i = 0; i < count; ++i) out[i] = static_cast<unsigned char>(device());
}

bool IsHex(const std::string& text, std::size_t length) {
    if (text.size() != length) return false;
    for (char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

bool IsUuid(const std::string& text) {
    if (text.size() != 36) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        // Fails both ways: a dash in the wrong place, and a missing dash at 8, 13, 18 or 23.
        if (dash != (c == '-')) return false;
        if (!dash && !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

std::string TextMember(const nlohmann::json& json, const char* name) {
    const auto it = json.find(name);
    return it != json.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

std::string DeviceIdentity::RandomHex(std::size_t count) {
    std::string bytes(count, '\0');
    FillRandom(reinterpret_cast<unsigned char*>(bytes.data()), count);
    std::string hex;
    // The cast keeps bytes from 0x80 up positive where char is signed. The padding gives two
    // digits per byte, so 0x0a becomes "0a" and 8 bytes give 16 digits.
    for (char b : bytes) hex += fmt::format("{:02x}", static_cast<unsigned char>(b));
    return hex;
}

std::string DeviceIdentity::NewUuid() {
    std::array<unsigned char, 16> b{};
    FillRandom(b.data(), b.size());
    // Puts version 4 in the high half of byte 6: 0xab becomes 0x4b. The next line sets the top two
    // bits of byte 8 to 10, so 0xff becomes 0xbf.
    b[6] = static_cast<unsigned char>((b[6] & 0x0f) | 0x40);
    b[8] = static_cast<unsigned char>((b[8] & 0x3f) | 0x80);
    std::string out;
    for (std::size_t i = 0; i < b.size(); ++i) {
        // Dashes after 4, 6, 8 and 10 bytes land at text positions 8, 13, 18 and 23, where IsUuid
        // expects them.
        if (i == 4 || i == 6 || i == 8 || i == 10) out += '-';
        out += fmt::format("{:02x}", b[i]);
    }
    return out;
}

DeviceIdentity DeviceIdentity::Load() {
    const std::filesystem::path path = std::filesystem::path(Application::persistentDataPath()) / kFileName;
    DeviceIdentity identity;
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        // With exceptions off, broken JSON gives a discarded value that is no object. Both
        // identifiers then stay empty and fail the checks below.
        const auto json = nlohmann::json::parse(text.str(), nullptr, false);
        if (json.is_object()) {
            identity.advertisingId = TextMember(json, "advertising_id");
            identity.deviceId = TextMember(json, "device_id");
        }
        if (!IsUuid(identity.advertisingId) || !IsHex(identity.deviceId, 16)) {
            Log::Warning(path.string() + " cannot be read; new device ids are made");
        }
    }
    // Each identifier is judged by itself, so a damaged one is replaced while a good one survives.
    const bool keepAd = IsUuid(identity.advertisingId);
    const bool keepDevice = IsHex(identity.deviceId, 16);
    if (keepAd && keepDevice) return identity;
    if (!keepAd) identity.advertisingId = NewUuid();
    if (!keepDevice) identity.deviceId = RandomHex(8);
    std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << nlohmann::json{{"advertising_id", identity.advertisingId}, {"device_id", identity.deviceId}}.dump() << '\n';
    if (!out.good()) Log::Warning("cannot write " + path.string() + "; the device ids last for this run only");
    return identity;
}

}  // namespace engine
