#pragma once
// A sprite that can be drawn grey ("Custom/Gray") and back, and hidden by scale.
#include "engine/core/Lifetime.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"

#include <memory>
#include <string>

class CustomUISprite : public engine::UISprite {
public:
    // A shader and the texture it draws.
    struct Material {
        std::string shader;
        std::string mainTexture;
    };
    static constexpr const char* GRAY_SHADER = "Custom/Gray";

    // The panel that draws the sprite, found on first need.
    engine::WeakRef<engine::UIPanel> _ParentPanel;
    // The grey material while grey mode is on.
    std::shared_ptr<Material> _GrayMaterial;

    // Draws the sprite grey with a fresh grey material, and rebuilds the panel.
    void SetGray();
    // Back to the sprite's own material, and rebuilds the panel.
    void SetNormal();
    // The material used for drawing: the grey one when set, else the sprite's own, else the
    // atlas's; empty shader and texture when there is none.
    Material DrawMaterial() const;
    // Finds (once) the nearest panel of `go` or its parents and makes it rebuild its drawing.
    void RefreshPanel(engine::GameObject& go);
    // Unit scale when visible, zero scale when not.
    void SetVisible(bool isVisible);

private:
    // The material the sprite had before grey mode ("" = the atlas's).
    std::string ownMaterial_;
    bool grey_ = false;
};
