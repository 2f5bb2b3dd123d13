#pragma once
// The stretch shared by ScreenAdpater and FullScreenTransform: a background laid out for the
// reference portrait shape grows in one dimension to cover a screen of another shape.
namespace engine {
class GameObject;
class UIWidget;
}  // namespace engine

namespace ScreenStretch {

// The widget the stretch changes: the sprite, else the texture, else any widget; null if none.
engine::UIWidget* PickWidget(engine::GameObject& object);
// Stretches the widget of `object` for the current screen size; false when it has none.
bool Apply(engine::GameObject& object, float originWidth, float originHeight);

}  // namespace ScreenStretch
