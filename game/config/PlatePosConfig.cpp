/*
 * Reads the board layout from its resource into a list of plates. Load fetches the text and Parse
 * checks and converts it, so text from elsewhere passes the same checks. The layout is all or
 * nothing: one malformed entry rejects the whole file.
 */
#include "game/config/PlatePosConfig.h"

#include "engine/core/IntegerRead.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

#include <nlohmann/json.hpp>

std::optional<PlatePosConfig> PlatePosConfig::Load() {
    const auto text = engine::Resources::LoadText(Path);
    if (!text) {
        engine::Log::Error(std::string("board layout not found: ") + Path);
        return std::nullopt;
    }
    return Parse(*text);
}

std::optional<PlatePosConfig> PlatePosConfig::Parse(const std::string& text) {
    // With exceptions turned off, broken JSON comes back as a discarded value, which the test
    // below catches together with a wrong shape.
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    // Looks the member up only in an object; otherwise end() stands for not found.
    const auto list = root.is_object() ? root.find("platePosModels") : root.end();
    if (root.is_discarded() || !root.is_object() || list == root.end() || !list->is_array()) {
        engine::Log::Error(std::string("board layout ") + Path + " is not an object with a platePosModels list");
        return std::nullopt;
    }
    PlatePosConfig config;
    for (const nlohmann::json& entry : *list) {
        const auto name = entry.is_object() ? entry.find("Name") : entry.end();
        const auto x = entry.is_object() ? entry.find("PositonX") : entry.end();
        const auto y = entry.is_object() ? entry.find("PositonY") : entry.end();
        // The order matters: each iterator is compared with end() before it is read. A position of
        // -320 passes, while -320.5 or "-320" is refused.
        if (!entry.is_object() || name == entry.end() || !name->is_string() || x == entry.end() ||
            !x->is_number_integer() || !engine::IntegerFromJson<int>(*x) || y == entry.end() ||
            !y->is_number_integer() || !engine::IntegerFromJson<int>(*y)) {
            engine::Log::Error(std::string("board layout ") + Path + ": a plate entry needs Name, PositonX and PositonY: " +
                               entry.dump());
            return std::nullopt;
        }
        // Both conversions have just succeeded in the test above, so the optionals hold values
        // here. An empty list never gets this far and yields a layout without plates.
        config.platePosModels.push_back({name->get<std::string>(), *engine::IntegerFromJson<int>(*x), *engine::IntegerFromJson<int>(*y)});
    }
    return config;
}
