#pragma once
// Shipped content, loaded by path without extension under resources/ ("CSVChart/FoodInfo").
#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace engine {

class Resources {
public:
    // Text of the first file found for `path` with one of the known extensions
    // (.csv, .json, .txt, or none). Cached for the process; none when missing.
    static std::optional<std::string> LoadText(const std::string& path);
    // Full filesystem path of the file found for `path`, or empty.
    static std::string Locate(const std::string& path);
    // Drops the cache (tests that swap the resources folder).
    static void ClearCache();
};

// Settings objects: resources/Settings/NAME.json, member by member overridden by
// DATA_DIR/Settings/NAME.json when that file exists. A file that does not parse is logged
// and skipped. Returns an empty object when neither exists.
class Settings {
public:
    static nlohmann::json Load(const std::string& name);
};

}  // namespace engine
