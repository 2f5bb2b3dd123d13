#pragma once
// The encrypted layer over the platform preference store: keys are stored as their MD5 digest,
// values as Base64 AES ciphertext. Typed values become text here (bool "1"/"0", numbers as
// decimal text, everything else as JSON) and come back the same way.
//
// A stored value that fails to decrypt or to parse gives the caller's default and one log line
// that names the key (never the value); the stored text is left untouched until the next write.
#include "engine/core/IntegerRead.h"
#include "engine/core/Time.h"
#include "engine/platform/Crypto.h"
#include "game/persistence/records/JsonMember.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>

class CustomPlayerPrefes {
public:
    static constexpr float AUTO_SAVE_TO_DISK_INTERVAL = 20.0f;

    CustomPlayerPrefes();

    // AES key text (32 ASCII characters) and IV text (24 Base64 characters), from the settings
    // object "PrefsCrypto" (resources/Settings/PrefsCrypto.json, overridable in the data folder).
    static const std::string& sKEY();
    static const std::string& sIV();
    // Reloads the two settings (tests that change the data folder).
    static void ReloadCryptoSettings();
    // True when the key settings are whole, so that values can be written and read at all.
    static bool CryptoUsable();
    // True when `stored` (a value as the store holds it) decrypts with this build's key to
    // UTF-8 text: a value this build reads back as it was saved.
    static bool Decrypts(const std::string& stored);
    // The same with a given key and IV (bytes), any thread: the decrypted UTF-8 text in `text`.
    static bool DecryptWith(const std::string& stored, const engine::Bytes& key, const engine::Bytes& iv,
                            std::string& text);

    void Save(const std::string& key, const std::string& value);
    void SaveEmpty(const std::string& key);
    // Decrypted text under `key`, or `strDefaultValue` when missing, empty or undecryptable.
    std::string GetValue(const std::string& key, const std::string& strDefaultValue);
    void SaveToDisk(bool forceSave);
    static std::string MD5TheKey(const std::string& key);

    template <typename T>
    void ReadyToSave(const std::string& key, const T& value);
    // A literal is text, not a character array to be written as JSON.
    void ReadyToSave(const std::string& key, const char* value) { ReadyToSave<std::string>(key, value ? value : ""); }
    template <typename T>
    T ReadyToGetValue(const std::string& key, const T& defaultValue);

    template <typename T>
    static constexpr bool IsComplexObject() {
        return !(std::is_same_v<T, std::int32_t> || std::is_same_v<T, float> || std::is_same_v<T, std::string> ||
                 std::is_same_v<T, double> || std::is_same_v<T, std::int64_t>);
    }

    float lastSaveTime = 0;

    // Value texts of the scalar types (shared by save and read).
    static std::string DoubleToText(double value);
    static std::optional<double> TextToDouble(const std::string& text);
    static std::optional<std::int64_t> TextToInt64(const std::string& text);

private:
    // Logs once that `key` held a value of the wrong form; never logs the value.
    static void LogUnreadable(const std::string& key, const std::string& what);
};

template <typename T>
void CustomPlayerPrefes::ReadyToSave(const std::string& key, const T& value) {
    std::string text;
    if constexpr (std::is_same_v<T, bool>) {
        text.push_back(value ? '1' : '0');  // push_back: GCC 12 warns falsely on the assignment form
    } else if constexpr (std::is_same_v<T, std::string>) {
        text = value;
    } else if constexpr (std::is_same_v<T, std::int32_t> || std::is_same_v<T, std::int64_t>) {
        text = std::to_string(value);
    } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
        text = DoubleToText(static_cast<double>(value));
    } else {
        text = nlohmann::json(value).dump();
    }
    if (text.empty()) {
        SaveEmpty(key);
    } else {
        Save(key, text);
    }
}

template <typename T>
T CustomPlayerPrefes::ReadyToGetValue(const std::string& key, const T& defaultValue) {
    if constexpr (std::is_same_v<T, bool>) {
        const std::string def = defaultValue ? "1" : "0";
        const std::string text = GetValue(key, def);
        if (text == def) return defaultValue;
        const auto n = engine::IntegerFromText<std::int64_t>(text, nullptr, engine::IntegerText::Exact);
        if (!n) {
            LogUnreadable(key, "bool");
            return defaultValue;
        }
        return *n == 1;
    } else if constexpr (std::is_same_v<T, std::string>) {
        return GetValue(key, defaultValue);
    } else if constexpr (std::is_same_v<T, std::int32_t> || std::is_same_v<T, std::int64_t>) {
        const std::string def = std::to_string(defaultValue);
        const std::string text = GetValue(key, def);
        if (text == def) return defaultValue;
        // Saved text stays out of the log.
        const auto n = engine::IntegerFromText<T>(text, nullptr, engine::IntegerText::Exact);
        if (!n) {
            LogUnreadable(key, "integer");
            return defaultValue;
        }
        return *n;
    } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
        const std::string def = DoubleToText(static_cast<double>(defaultValue));
        const std::string text = GetValue(key, def);
        if (text == def) return defaultValue;
        auto d = TextToDouble(text);
        if (!d) {
            LogUnreadable(key, "number");
            return defaultValue;
        }
        return static_cast<T>(*d);
    } else {
        // The default's plain rendering is never valid JSON, so a missing key yields the default.
        static const std::string kDefaultMarker = "\x01" "default";
        const std::string text = GetValue(key, kDefaultMarker);
        if (text == kDefaultMarker) return defaultValue;
        auto parsed = nlohmann::json::parse(text, nullptr, false);
        if (parsed.is_discarded()) {
            LogUnreadable(key, "JSON");
            return defaultValue;
        }
        try {
            return persistence_json::ReadValue<T>(parsed, key);
        } catch (const nlohmann::json::exception& e) {
            LogUnreadable(key, std::string("record: ") + e.what());
            return defaultValue;
        }
    }
}
