/*
 * Parses sprite atlases from JSON text and answers sprite lookups by name. Find loads an atlas on
 * its first request and stores the outcome in a process-wide map, and the member functions then
 * read the sprites it filled in. The pointers handed out lead into that map, so they hold until
 * ClearCache, which also advances the generation counter.
 */
#include "engine/ui/AtlasData.h"

#include "engine/core/IntegerRead.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

#include <algorithm>
#include <memory>

namespace engine {
namespace {

std::map<std::string, std::unique_ptr<AtlasData>>& Cache() {
    static std::map<std::string, std::unique_ptr<AtlasData>> cache;
    return cache;
}

// "Icon2" < "Icon10": digits compare as numbers.
bool NaturalLess(const std::string& a, const std::string& b) {
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (std::isdigit(static_cast<unsigned char>(a[i])) && std::isdigit(static_cast<unsigned char>(b[j]))) {
            std::size_t ei = i, ej = j;
            while (ei < a.size() && std::isdigit(static_cast<unsigned char>(a[ei]))) ++ei;
            while (ej < b.size() && std::isdigit(static_cast<unsigned char>(b[ej]))) ++ej;
            const std::string na = a.substr(i, ei - i), nb = b.substr(j, ej - j);
            // Runs compare by length and then as text, so nothing is converted and a long run
            // cannot overflow: "2" and "10" have lengths 1 and 2, so "2" comes first.
            if (na.size() != nb.size()) return na.size() < nb.size();
            if (na != nb) return na < nb;
            i = ei;
            j = ej;
        } else {
            if (a[i] != b[j]) return a[i] < b[j];
            ++i;
            ++j;
        }
    }
    // One text has run out, so the one with less left sorts first ("Icon" before "Icon2"). Equal
    // texts give 0 < 0, which is false, as std::sort requires.
    return a.size() - i < b.size() - j;
}

}  // namespace

const AtlasData* AtlasData::Find(const std::string& atlasName) {
    auto& cache = Cache();
    auto it = cache.find(atlasName);
    if (it != cache.end()) return it->second.get();
    std::unique_ptr<AtlasData> atlas;
    auto text = Resources::LoadText("Atlas/" + atlasName);
    if (!text) {
        Log::Error("atlas 'Atlas/" + atlasName + "' is missing");
    } else {
        // With exceptions off, a syntax error gives a discarded value, which the next test
        // catches.
        auto json = nlohmann::json::parse(*text, nullptr, false);
        if (json.is_discarded() || !json.is_object() || !json.contains("sprites") || !json["sprites"].is_array()) {
            Log::Error("atlas 'Atlas/" + atlasName + "' is malformed: expected an object with a \"sprites\" array");
        } else {
            atlas = std::make_unique<AtlasData>();
            atlas->name_ = atlasName;
            for (const auto& entry : json["sprites"]) {
                if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string()) continue;
                SpriteData sprite;
                sprite.name = entry["name"].get<std::string>();
                sprite.width = entry.contains("width") ? IntegerFromJson<int>(entry["width"]).value_or(0) : 0;
                sprite.height = entry.contains("height") ? IntegerFromJson<int>(entry["height"]).value_or(0) : 0;
                if (entry.contains("border") && entry["border"].is_array() && entry["border"].size() == 4) {
                    for (std::size_t k = 0; k < 4; ++k) sprite.border[k] = IntegerFromJson<int>(entry["border"][k]).value_or(0);
                }
                if (entry.contains("source")) sprite.source = entry["source"];
                // The name serves as the key before the assignment moves the sprite. A repeated
                // name replaces the earlier entry.
                atlas->sprites_[sprite.name] = std::move(sprite);
            }
        }
    }
    const AtlasData* result = atlas.get();
    // A failed load is stored as null too, so later calls return null without reading the file or
    // logging again.
    cache[atlasName] = std::move(atlas);
    return result;
}

void AtlasData::ClearCache() {
    Cache().clear();
    ++generation_;
}

const SpriteData* AtlasData::GetSprite(const std::string& spriteName) const {
    auto it = sprites_.find(spriteName);
    return it == sprites_.end() ? nullptr : &it->second;
}

std::vector<std::string> AtlasData::SpriteNamesWithPrefix(const std::string& prefix) const {
    std::vector<std::string> names;
    for (const auto& [n, _] : sprites_) {
        if (n.compare(0, prefix.size(), prefix) == 0) names.push_back(n);
    }
    // The map's plain text order puts "Icon10" before "Icon2", hence the second sort.
    std::sort(names.begin(), names.end(), NaturalLess);
    return names;
}

}  // namespace engine
