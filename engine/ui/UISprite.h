#pragma once
// A sprite from an atlas: simple, nine-sliced or filled (a radial or bar fill for progress).
// Grey mode draws it desaturated ("Custom/Gray").
#include "engine/ui/UIWidget.h"

#include <cstdint>
#include <string>

namespace engine {

struct SpriteData;

enum class SpriteType { Simple, Sliced, Filled };
enum class FillDirection { Horizontal, Vertical, Radial360 };

class UISprite : public UIWidget {
public:
    std::string atlas = "Game";
    std::string spriteName;
    SpriteType type = SpriteType::Simple;
    FillDirection fillDirection = FillDirection::Horizontal;
    float fillAmount = 1;  // 0..1, for Filled
    bool invertFill = false;
    // Material override: "" (the atlas material) or "Custom/Gray".
    std::string material;

    bool isGrey() const { return material == "Custom/Gray"; }
    // The sprite's data, or none. Remembered with the names it was found by, so a frame that
    // draws it again compares two short strings instead of searching the atlases.
    const SpriteData* sprite() const;
    void MakePixelPerfect() override;
    void Fill(DrawList& list, const Color& tint) const override;

private:
    mutable const SpriteData* found_ = nullptr;
    mutable std::string foundAtlas_, foundName_;
    mutable std::uint64_t foundIn_ = 0;  // the atlases' generation then
};

// A widget showing a whole texture by resource path (no atlas).
class UITexture : public UIWidget {
public:
    std::string texturePath;
    std::string material;
    void Fill(DrawList& list, const Color& tint) const override;
};

}  // namespace engine
