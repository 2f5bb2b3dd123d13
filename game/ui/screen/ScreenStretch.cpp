/*
 * Compares the screen's height-to-width ratio with the reference one and scales one side of the
 * widget, leaving the other as laid out. The factor applies to the widget's current size, so a
 * second call would stretch it again.
 */
#include "game/ui/screen/ScreenStretch.h"

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"

namespace ScreenStretch {

engine::UIWidget* PickWidget(engine::GameObject& object) {
    if (auto* sprite = object.GetComponent<engine::UISprite>()) return sprite;
    if (auto* texture = object.GetComponent<engine::UITexture>()) return texture;
    return object.GetComponent<engine::UIWidget>();
}

bool Apply(engine::GameObject& object, float originWidth, float originHeight) {
    const float originRatio = originHeight / originWidth;
    const float a = static_cast<float>(engine::Screen::height) / static_cast<float>(engine::Screen::width);
    engine::UIWidget* widget = PickWidget(object);
    if (!widget) return false;
    // Single precision, truncated toward zero, as the layouts were tuned with.
    if (originRatio < a) {
        // On a 1080 x 2400 screen the factor is 2.222 / 1.778 = 1.25, so a height of 1001 becomes
        // 1251.
        widget->height = static_cast<int>((a / originRatio) * static_cast<float>(widget->height));
    } else {
        // On a 1536 x 2048 screen the factor is 0.75 / 0.5625 = 1.333, so a width of 1000 becomes
        // 1333.
        widget->width = static_cast<int>(((1.0f / a) / (1.0f / originRatio)) * static_cast<float>(widget->width));
    }
    return true;
}

}  // namespace ScreenStretch
