/*
 * Tracks the most recently awakened root and converts between pixels and UI units. The conversions
 * are static and read the screen size on each call, so they work without a root and follow a
 * resize.
 */
#include "engine/ui/UIRoot.h"

#include "engine/core/Screen.h"

namespace engine {
namespace {
UIRoot* current = nullptr;
}

UIRoot* UIRoot::Current() { return current; }
void UIRoot::Awake() { current = this; }
void UIRoot::OnDestroy() {
    // A root that a newer one has replaced must not clear the newer one.
    if (current == this) current = nullptr;
}

float UIRoot::UnitsPerPixel() {
    const float w = static_cast<float>(Screen::width > 0 ? Screen::width : 1);
    const float h = static_cast<float>(Screen::height > 0 ? Screen::height : 1);
    const float byHeight = kReferenceHeight / h;
    const float byWidth = kReferenceWidth / w;
    // The larger ratio keeps the whole reference area visible: 1080 x 2400 pixels gives max(0.8,
    // 1) = 1, so 1080 x 2400 units show.
    return byHeight > byWidth ? byHeight : byWidth;
}

float UIRoot::VisibleWidth() { return static_cast<float>(Screen::width) * UnitsPerPixel(); }
float UIRoot::VisibleHeight() { return static_cast<float>(Screen::height) * UnitsPerPixel(); }

Vector3 UIRoot::ScreenToUI(float pixelX, float pixelY) {
    const float u = UnitsPerPixel();
    return {(pixelX - static_cast<float>(Screen::width) * 0.5f) * u, (static_cast<float>(Screen::height) * 0.5f - pixelY) * u, 0};
}

void UIRoot::UIToScreen(const Vector3& ui, float& pixelX, float& pixelY) {
    const float u = UnitsPerPixel();
    pixelX = ui.x / u + static_cast<float>(Screen::width) * 0.5f;
    pixelY = static_cast<float>(Screen::height) * 0.5f - ui.y / u;
}

}  // namespace engine
