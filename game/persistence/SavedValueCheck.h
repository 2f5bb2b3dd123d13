#pragma once
// The store's reading of the game's saved values: a row of LocalPrefsTable.def reads when its
// stored text decrypts with this build's key, parses as the row's type and lies in its range.
// Rows the table does not name (the event queue's own keys) are not the game's to judge.
//
// Holds its own copy of the key, so the backup worker can use it while the game plays on.
#include "engine/platform/Crypto.h"
#include "engine/platform/StoreValueCheck.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class SavedValueCheck : public engine::StoreValueCheck {
public:
    // The check with the key of the "PrefsCrypto" settings; null when those are unusable (then
    // nothing reads and nothing is written, which the store must not take for damage).
    static std::shared_ptr<const SavedValueCheck> FromSettings();

    std::vector<std::string> Unreadable(const std::unordered_map<std::string, std::string>& rows) const override;
    std::string NameOf(const std::string& key) const override;

    // True when the stored text of the row named `name` reads (the empty text always does).
    bool Reads(const std::string& name, const std::string& stored) const;

private:
    struct Row {
        std::string_view name;
        bool (*parses)(std::string_view name, const std::string& text);
    };
    static const std::vector<Row>& Table();
    SavedValueCheck(engine::Bytes key, engine::Bytes iv);
    engine::Bytes key_;
    engine::Bytes iv_;
    std::unordered_map<std::string, const Row*> byStoredKey_;
};
