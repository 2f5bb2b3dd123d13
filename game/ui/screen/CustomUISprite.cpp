/*
 * Switches a sprite between its own material and a grey one, then has the parent panel rebuild.
 * grey_ tells whether ownMaterial_ holds a saved name, so SetNormal leaves the material alone when
 * grey mode is off.
 */
#include "game/ui/screen/CustomUISprite.h"

#include "engine/core/GameObject.h"

void CustomUISprite::SetGray() {
    // Saved on the first call only; a repeated SetGray would otherwise store the grey shader as
    // the sprite's own material.
    if (!grey_) ownMaterial_ = material;
    grey_ = true;
    // While already grey this yields the current grey material, so its texture carries over.
    const Material current = DrawMaterial();
    _GrayMaterial = std::make_shared<Material>(Material{GRAY_SHADER, current.mainTexture});
    material = GRAY_SHADER;
    RefreshPanel(gameObject());
}

void CustomUISprite::SetNormal() {
    _GrayMaterial.reset();
    if (grey_) material = ownMaterial_;
    grey_ = false;
    RefreshPanel(gameObject());
}

CustomUISprite::Material CustomUISprite::DrawMaterial() const {
    if (_GrayMaterial) return *_GrayMaterial;
    if (!material.empty()) return Material{material, atlas};
    if (!atlas.empty()) return Material{"", atlas};
    return Material{};
}

void CustomUISprite::RefreshPanel(engine::GameObject& go) {
    if (!_ParentPanel) _ParentPanel = engine::UIPanel::Find(go);
    engine::UIPanel* panel = _ParentPanel.get();
    if (!panel) return;
    panel->enabled = false;
    panel->enabled = true;
    panel->Refresh();
}

void CustomUISprite::SetVisible(bool isVisible) {
    transform().localScale = isVisible ? engine::Vector3::One() : engine::Vector3::Zero();
}
