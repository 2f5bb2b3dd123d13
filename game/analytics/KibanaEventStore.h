#pragma once
// Reads and writes one event queue in the platform store as a JSON array of event objects.
// Text that does not read as such an array is kept aside under another key (with a log line)
// and the queue starts empty, so a damaged value neither stops the game nor disappears.
#include "game/analytics/KbPlayerPrefsUtils.h"
#include "game/core/Debugger.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace KibanaEvent {

template <typename TModel>
class KibanaEventStore {
public:
    using List = std::vector<std::shared_ptr<TModel>>;

    // The queue stored under `key`; empty when nothing is stored.
    static List Load(const std::string& key) {
        const std::string text = KbPlayerPrefsUtils::GetText(key);
        List list;
        if (text.empty()) return list;
        if (Parse(text, list)) return list;
        const std::string aside = KbPlayerPrefsUtils::KeepAside(key, text);
        Debugger::LogWarning("the stored event queue \"" + key + "\" could not be read; it is kept under \"" + aside +
                             "\" and the queue starts empty");
        Save(key, {});
        return {};
    }

    static void Save(const std::string& key, const List& list) {
        KbPlayerPrefsUtils::SetText(key, ToJson(list).dump());
    }

    static nlohmann::ordered_json ToJson(const List& list) {
        nlohmann::ordered_json array = nlohmann::ordered_json::array();
        for (const auto& event : list) array.push_back(event->ToJson());
        return array;
    }

private:
    static bool Parse(const std::string& text, List& out) {
        const auto json = nlohmann::json::parse(text, nullptr, false);
        if (!json.is_array()) return false;
        for (const auto& item : json) {
            auto event = std::make_shared<TModel>();
            if (!event->FromJson(item)) return false;
            out.push_back(std::move(event));
        }
        return true;
    }
};

}  // namespace KibanaEvent
