#pragma once
// Registers the toolkit's own components with the template factory: UIRoot, UIPanel, UISprite,
// UILabel, UITexture, BoxCollider. Other modules register theirs the same way.
#include "engine/ui/Templates.h"

namespace engine {

class UISprite;
class UIWidget;

void RegisterBuiltinComponents();
// Reads the members every widget shares: depth, width, height, pivot, color, alpha.
void ReadWidget(UIWidget& widget, MemberReader& props);
// Reads a sprite's members (the widget's, then atlas, sprite name, type, fill, ...), for
// components built on UISprite.
void ReadSprite(UISprite& sprite, MemberReader& props);

}  // namespace engine
