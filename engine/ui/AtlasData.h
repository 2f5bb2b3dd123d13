#pragma once
// Sprite atlases as data: resources/Atlas/NAME.json lists each sprite's name, natural size,
// nine-slice border and how it is drawn (its source). The interface reads names and sizes; the
// renderer turns sources into textures.
//
//   { "sprites": [ { "name": "Coins", "width": 96, "height": 96, "border": [0,0,0,0],
//                    "source": { ... renderer-specific ... } }, ... ] }
#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace engine {

struct SpriteData {
    std::string name;
    int width = 0;
    int height = 0;
    std::array<int, 4> border{};  // left, bottom, right, top (nine-slice)
    nlohmann::json source;
};

class AtlasData {
public:
    // The named atlas, loaded on first use and kept; none when missing or malformed (logged once).
    static const AtlasData* Find(const std::string& atlasName);
    static void ClearCache();
    // Counts ClearCache calls: a sprite pointer found before the last one may be gone.
    static std::uint64_t generation() { return generation_; }

    const std::string& name() const { return name_; }
    const SpriteData* GetSprite(const std::string& spriteName) const;
    // Names that start with `prefix`, in natural order ("2" before "10").
    std::vector<std::string> SpriteNamesWithPrefix(const std::string& prefix) const;
    const std::map<std::string, SpriteData>& sprites() const { return sprites_; }

private:
    inline static std::uint64_t generation_ = 0;
    std::string name_;
    std::map<std::string, SpriteData> sprites_;
};

}  // namespace engine
