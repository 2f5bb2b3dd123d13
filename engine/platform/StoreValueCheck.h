#pragma once
// What the game knows of its saved values and the store does not: whether each one still reads
// (decrypts, parses, lies in its range). The store asks at open, before it trusts a backup and
// before a new backup takes an old one's place, so a damaged value is recovered, not defaulted.
//
// Called on the main thread and on the backup worker: an implementation must be immutable once
// installed.
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class StoreValueCheck {
public:
    virtual ~StoreValueCheck() = default;
    // The keys of the rows of `rows` (key -> value as stored) that do not read, in a stable order.
    virtual std::vector<std::string> Unreadable(const std::unordered_map<std::string, std::string>& rows) const = 0;
    // What the log may call the row stored under `key` (its name, never its value).
    virtual std::string NameOf(const std::string& key) const = 0;
};

}  // namespace engine
