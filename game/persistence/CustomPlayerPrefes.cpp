#include "game/persistence/CustomPlayerPrefes.h"

#include "engine/core/ResetRegistry.h"
#include "engine/core/Resources.h"
#include "engine/platform/Crypto.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/core/Debugger.h"
#include "game/core/crypto/AESUtils.h"
#include "game/core/crypto/MD5Utils.h"

#include <fmt/format.h>

#include <charconv>
#include <exception>
#include <unordered_map>

namespace {

// The store's key and IV, loaded once from the "PrefsCrypto" settings and kept both as text and
// as the bytes the cipher uses, so a read does not decode the IV again.
struct PrefsCrypto {
    bool loaded = false;
    bool registered = false;
    bool usable = false;
    std::string keyText;
    std::string ivText;
    engine::Bytes key;
    engine::Bytes iv;
};

PrefsCrypto& CryptoState() {
    static PrefsCrypto state;
    return state;
}

bool IsKeyText(const nlohmann::json& value) {
    if (!value.is_string()) return false;
    const auto& text = value.get_ref<const std::string&>();
    if (text.size() != 32) return false;
    for (char c : text) {
        if (c < 0x20 || c > 0x7e) return false;
    }
    return true;
}

void LoadCrypto(PrefsCrypto& state) {
    state.loaded = true;
    state.usable = false;
    state.keyText.clear();
    state.ivText.clear();
    state.key.clear();
    state.iv.clear();
    if (!state.registered) {
        state.registered = true;
        engine::ResetRegistry::Add([] { CryptoState() = PrefsCrypto{}; });
    }

    const nlohmann::json settings = engine::Settings::Load("PrefsCrypto");
    const auto key = settings.find("key");
    const auto iv = settings.find("iv");
    std::optional<engine::Bytes> ivBytes;
    if (iv != settings.end() && iv->is_string() && iv->get_ref<const std::string&>().size() == 24) {
        ivBytes = engine::Crypto::Base64Decode(iv->get_ref<const std::string&>());
    }
    if (key == settings.end() || !IsKeyText(*key) || !ivBytes || ivBytes->size() != engine::Crypto::kAesBlockSize) {
        // Without a key there is no safe way to keep progress: nothing is written in clear and
        // existing saves are left alone for a build whose settings are whole again.
        Debugger::LogError(
            "Settings \"PrefsCrypto\" are missing or malformed (\"key\" must be 32 ASCII characters, \"iv\" 24 "
            "Base64 characters of 16 bytes); saved progress can be neither read nor written this session",
            DebuggerType::LocalData);
        return;
    }
    state.keyText = key->get<std::string>();
    state.ivText = iv->get<std::string>();
    const engine::ByteView keyBytes = engine::Crypto::AsBytes(state.keyText);
    state.key.assign(keyBytes.begin(), keyBytes.end());
    state.iv = std::move(*ivBytes);
    state.usable = true;
}

const PrefsCrypto& StoreCrypto() {
    PrefsCrypto& state = CryptoState();
    if (!state.loaded) LoadCrypto(state);
    return state;
}

// Well-formed UTF-8: no stray continuation bytes, no overlong forms, no surrogates, nothing
// past U+10FFFF. A damaged ciphertext that still unpads cleanly almost always fails this.
bool IsValidUtf8(std::string_view text) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        std::size_t length = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xbf;
        if (c >= 0xc2 && c <= 0xdf) {
            length = 2;
        } else if (c >= 0xe0 && c <= 0xef) {
            length = 3;
            if (c == 0xe0) low = 0xa0;
            if (c == 0xed) high = 0x9f;
        } else if (c >= 0xf0 && c <= 0xf4) {
            length = 4;
            if (c == 0xf0) low = 0x90;
            if (c == 0xf4) high = 0x8f;
        } else {
            return false;
        }
        if (n - i < length) return false;
        const auto second = static_cast<unsigned char>(text[i + 1]);
        if (second < low || second > high) return false;
        for (std::size_t k = 2; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if (next < 0x80 || next > 0xbf) return false;
        }
        i += length;
    }
    return true;
}

}  // namespace

CustomPlayerPrefes::CustomPlayerPrefes() {
    // Load the key now, so a broken setting is reported at start-up rather than at first save.
    StoreCrypto();
}

const std::string& CustomPlayerPrefes::sKEY() { return StoreCrypto().keyText; }

const std::string& CustomPlayerPrefes::sIV() { return StoreCrypto().ivText; }

void CustomPlayerPrefes::ReloadCryptoSettings() { LoadCrypto(CryptoState()); }

bool CustomPlayerPrefes::CryptoUsable() { return StoreCrypto().usable; }

bool CustomPlayerPrefes::Decrypts(const std::string& stored) {
    const PrefsCrypto& crypto = StoreCrypto();
    std::string text;
    return crypto.usable && DecryptWith(stored, crypto.key, crypto.iv, text);
}

bool CustomPlayerPrefes::DecryptWith(const std::string& stored, const engine::Bytes& key, const engine::Bytes& iv,
                                     std::string& text) {
    try {
        text = AESUtils::AESDecryptToStr(stored, key, iv);
    } catch (const CryptoError&) {
        return false;
    }
    return IsValidUtf8(text);
}

void CustomPlayerPrefes::Save(const std::string& key, const std::string& value) {
    if (value.empty()) {
        SaveEmpty(key);
        return;
    }
    const PrefsCrypto& crypto = StoreCrypto();
    if (!crypto.usable) return;
    std::string stored;
    try {
        stored = AESUtils::AESEncrtyptToStr(value, crypto.key, crypto.iv);
    } catch (const std::exception& e) {
        Debugger::LogError(fmt::format("Could not encrypt the value of \"{}\" ({}); not saved", key, e.what()),
                           DebuggerType::LocalData);
        return;
    }
    engine::PlayerPrefs::SetString(MD5TheKey(key), stored);
    SaveToDisk(false);
}

void CustomPlayerPrefes::SaveEmpty(const std::string& key) {
    // Same rule as Save: with no usable key the store keeps what it has.
    if (!StoreCrypto().usable) return;
    engine::PlayerPrefs::SetString(MD5TheKey(key), std::string());
    SaveToDisk(false);
}

std::string CustomPlayerPrefes::GetValue(const std::string& key, const std::string& strDefaultValue) {
    const std::string stored = engine::PlayerPrefs::GetString(MD5TheKey(key), strDefaultValue);
    if (stored == strDefaultValue || stored.empty()) return strDefaultValue;
    const PrefsCrypto& crypto = StoreCrypto();
    if (!crypto.usable) return strDefaultValue;
    std::string text;
    try {
        text = AESUtils::AESDecryptToStr(stored, crypto.key, crypto.iv);
    } catch (const CryptoError& e) {
        LogUnreadable(key, e.what());
        return strDefaultValue;
    }
    if (!IsValidUtf8(text)) {
        LogUnreadable(key, "decrypts to text that is not UTF-8");
        return strDefaultValue;
    }
    return text;
}

void CustomPlayerPrefes::SaveToDisk(bool forceSave) {
    const auto now = static_cast<float>(engine::Time::time());
    if (!forceSave && !(now - lastSaveTime > AUTO_SAVE_TO_DISK_INTERVAL)) return;
    // The timed save happens inside a frame: the disk work goes to a worker so play never stalls.
    if (forceSave) engine::PlayerPrefs::Save();
    else engine::PlayerPrefs::SaveInBackground();
    lastSaveTime = now;
}

std::string CustomPlayerPrefes::MD5TheKey(const std::string& key) {
    // The keys are a fixed set of names and the balance is saved at every payout: hash each once.
    static std::unordered_map<std::string, std::string> digests;
    auto it = digests.find(key);
    if (it == digests.end()) it = digests.emplace(key, MD5Utils::Md5Encript(key)).first;
    return it->second;
}

std::string CustomPlayerPrefes::DoubleToText(double value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return std::string(buffer, result.ptr);
}

std::optional<double> CustomPlayerPrefes::TextToDouble(const std::string& text) {
    double value = 0;
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    if (text.empty() || result.ec != std::errc() || result.ptr != end) return std::nullopt;
    return value;
}

std::optional<std::int64_t> CustomPlayerPrefes::TextToInt64(const std::string& text) {
    return engine::IntegerFromText<std::int64_t>(text, nullptr, engine::IntegerText::Exact);
}

void CustomPlayerPrefes::LogUnreadable(const std::string& key, const std::string& what) {
    Debugger::LogError(fmt::format("Saved value of \"{}\" is unreadable ({}); using the default", key, what),
                       DebuggerType::LocalData);
}
