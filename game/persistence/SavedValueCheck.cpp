/*
 * Decides whether stored preference texts would load, by decrypting each one, parsing it as its
 * row's declared type and checking the range. The PREF table becomes a static list of names and
 * parsers, and the constructor indexes that list by the digest of each name. Unreadable finds rows
 * through that index, while Reads takes a clear name and scans the list. The key, the IV and the
 * index are set once in the constructor, and the checks only read them.
 */
#include "game/persistence/SavedValueCheck.h"

#include "game/core/crypto/AESUtils.h"
#include "game/persistence/CustomPlayerPrefes.h"
#include "game/persistence/LocalPrefsRanges.h"
#include "game/persistence/LocalPrefsTable.h"

#include <algorithm>

namespace {

// Parses `text` as the prefs layer reads a value of type T, then checks its range.
template <typename T>
bool Parses(std::string_view name, const std::string& text) {
    // A bool is held as an integer: any whole number that fits 64 bits passes, and no range is
    // consulted.
    if constexpr (std::is_same_v<T, bool>) {
        return engine::IntegerFromText<std::int64_t>(text, nullptr, engine::IntegerText::Exact).has_value();
    } else if constexpr (std::is_same_v<T, std::string>) {
        return true;
    } else if constexpr (std::is_same_v<T, std::int32_t> || std::is_same_v<T, std::int64_t>) {
        const auto n = engine::IntegerFromText<T>(text, nullptr, engine::IntegerText::Exact);
        return n && local_prefs::InRange(name, *n);
    } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
        // The range is tested after narrowing to T, so a float row is judged on the value the
        // float really holds.
        const auto d = CustomPlayerPrefes::TextToDouble(text);
        return d && local_prefs::InRange(name, static_cast<T>(*d));
    } else {
        // With exceptions off, malformed text gives a discarded value; the try below is for
        // well-formed JSON of the wrong kind, or with an integer out of bounds, which ReadValue
        // reports by throwing.
        const auto parsed = nlohmann::json::parse(text, nullptr, false);
        if (parsed.is_discarded()) return false;
        try {
            return local_prefs::InRange(name, persistence_json::ReadValue<T>(parsed, name));
        } catch (const nlohmann::json::exception&) {
            return false;
        }
    }
}

}  // namespace

const std::vector<SavedValueCheck::Row>& SavedValueCheck::Table() {
    static const std::vector<Row> rows = {
#define PREF(Constant, Key, Type, Property, Default, Daily) {Key, &Parses<Type>},
#define PREF_KEY(Constant, Key)
#include "game/persistence/LocalPrefsTable.def"
    };
    return rows;
}

std::shared_ptr<const SavedValueCheck> SavedValueCheck::FromSettings() {
    if (!CustomPlayerPrefes::CryptoUsable()) return nullptr;
    const engine::ByteView key = engine::Crypto::AsBytes(CustomPlayerPrefes::sKEY());
    auto iv = engine::Crypto::Base64Decode(CustomPlayerPrefes::sIV());
    if (!iv) return nullptr;
    // The constructor is private, out of make_shared's reach, hence the plain new.
    return std::shared_ptr<const SavedValueCheck>(new SavedValueCheck(engine::Bytes(key.begin(), key.end()), std::move(*iv)));
}

SavedValueCheck::SavedValueCheck(engine::Bytes key, engine::Bytes iv) : key_(std::move(key)), iv_(std::move(iv)) {
    // The index points into the static table, which is never changed after it is built, so the
    // pointers stay valid.
    for (const Row& row : Table()) byStoredKey_.emplace(CustomPlayerPrefes::MD5TheKey(std::string(row.name)), &row);
}

bool SavedValueCheck::Reads(const std::string& name, const std::string& stored) const {
    if (stored.empty()) return true;  // cleared: reads as its default, as meant
    const auto row = std::find_if(Table().begin(), Table().end(), [&](const Row& r) { return r.name == name; });
    std::string text;
    if (!CustomPlayerPrefes::DecryptWith(stored, key_, iv_, text)) return false;
    // For a name outside the table, decrypting is enough.
    return row == Table().end() || row->parses(row->name, text);
}

std::vector<std::string> SavedValueCheck::Unreadable(const std::unordered_map<std::string, std::string>& rows) const {
    std::vector<std::string> out;
    for (const auto& [key, stored] : rows) {
        const auto it = byStoredKey_.find(key);
        if (it == byStoredKey_.end() || stored.empty()) continue;
        std::string text;
        if (!CustomPlayerPrefes::DecryptWith(stored, key_, iv_, text) || !it->second->parses(it->second->name, text))
            out.push_back(key);
    }
    // Map order is arbitrary; sorting by clear name gives a steady report, though the entries
    // remain digests.
    std::sort(out.begin(), out.end(), [&](const std::string& a, const std::string& b) { return NameOf(a) < NameOf(b); });
    return out;
}

std::string SavedValueCheck::NameOf(const std::string& key) const {
    const auto it = byStoredKey_.find(key);
    return it == byStoredKey_.end() ? "an unnamed value" : std::string(it->second->name);
}
