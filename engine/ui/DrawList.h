#pragma once
// What one frame draws, in order: built from the panels and widgets, consumed by a renderer.
// Items point into their widgets, so a list is only valid for the frame that built it.
#include "engine/core/Vector3.h"
#include "engine/ui/Color.h"
#include "engine/ui/UIPanel.h"

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class GameObject;
class UILabel;
class UISprite;
class UITexture;
class UIWidget;

struct DrawItem {
    enum class Kind { Sprite, Texture, Text };
    Kind kind = Kind::Sprite;
    const UIWidget* widget = nullptr;
    // Corners in world UI units: bottom left, top left, top right, bottom right.
    std::array<Vector3, 4> corners{};
    // Colour with the final alpha (panel chain x widget x colour).
    Color tint;
    bool clipped = false;
    UIRect clip;
};

class DrawList {
public:
    void Clear() { items_.clear(); }
    void Add(const DrawItem& item) { items_.push_back(item); }
    const std::vector<DrawItem>& items() const { return items_; }
    std::size_t size() const { return items_.size(); }

    // Builds the frame's list: panels by sorting order then depth, widgets by depth within their
    // panel (creation order breaks ties); inactive and fully transparent widgets are skipped.
    void Build();
    // A fingerprint of what the list shows: every item's place, tint, clip and content (sprite,
    // fill, texture, text and its style). Two lists with the same fingerprint draw the same
    // picture on the same screen, so a renderer may keep the last one.
    std::uint64_t Signature() const;
    // The same for one item.
    static std::uint64_t ItemSignature(const DrawItem& item);

private:
    std::vector<DrawItem> items_;
    std::vector<std::pair<const UIPanel*, const UIWidget*>> scratch_;
    std::unordered_map<const GameObject*, const UIPanel*> panelOf_;
};

}  // namespace engine
