#pragma once
// A sprite from an atlas: simple, nine-sliced or filled (a radial or bar fill for progress).
// Grey mode draws it desaturated ("Custom/Gray").
#include "engine/ui/UIWidget.h"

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
    const SpriteData* sprite() const;
    void MakePixelPerfect() override;
    void Fill(DrawList& list, const Color& tint) const override;
};

// A widget showing a whole texture by resource path (no atlas).
class UITexture : public UIWidget {
public:
    std::string texturePath;
    std::string material;
    void Fill(DrawList& list, const Color& tint) const override;
};

}  // namespace engine
