/*
 * Turns pointer events on one object into calls of optional std::function fields. The overrides
 * forward to a shared helper, which passes the listener's own object as the first argument, while
 * Get finds or creates the component those callbacks are set on.
 */
#include "engine/ui/widgets/UIEventListener.h"

#include "engine/core/GameObject.h"

namespace engine {
namespace {
// Copies the callback first: it may replace itself while it runs.
template <typename Fn, typename... Args>
void Call(const UIEventListener& listener, const Fn& fn, Args&&... args) {
    // Calling an empty std::function throws, so an unset callback is skipped here.
    if (!fn || !listener.isActiveAndEnabled()) return;
    const Fn copy = fn;
    copy(listener.gameObject(), std::forward<Args>(args)...);
}
}  // namespace

UIEventListener& UIEventListener::Get(GameObject& object) {
    if (auto* existing = object.GetComponent<UIEventListener>()) return *existing;
    return object.AddComponent<UIEventListener>();
}

void UIEventListener::OnPress(bool down) { Call(*this, onPress, down); }
void UIEventListener::OnClick() { Call(*this, onClick); }
void UIEventListener::OnDragStart() { Call(*this, onDragStart); }
void UIEventListener::OnDrag(const Vector3& delta) { Call(*this, onDrag, delta); }
void UIEventListener::OnDragEnd() { Call(*this, onDragEnd); }
void UIEventListener::OnDrop(GameObject& dragged) { Call(*this, onDrop, dragged); }
void UIEventListener::OnHover(bool over) { Call(*this, onHover, over); }

}  // namespace engine
