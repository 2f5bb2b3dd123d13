#pragma once
// Pointer events of one object as plain callbacks, for code that wires a tap or a drag without a
// component of its own: UIEventListener::Get(object).onClick = [](GameObject&) { ... }.
#include "engine/core/Component.h"
#include "engine/core/Vector3.h"
#include "engine/ui/UIEventSystem.h"

#include <functional>

namespace engine {

class UIEventListener : public Component, public IPointerHandler {
public:
    using ObjectCallback = std::function<void(GameObject& self)>;
    using BoolCallback = std::function<void(GameObject& self, bool state)>;
    using DeltaCallback = std::function<void(GameObject& self, const Vector3& delta)>;
    using DropCallback = std::function<void(GameObject& self, GameObject& dragged)>;

    ObjectCallback onClick;
    BoolCallback onPress;
    DeltaCallback onDrag;  // delta in UI units
    ObjectCallback onDragStart;
    ObjectCallback onDragEnd;
    DropCallback onDrop;  // another object's drag ended over this one
    BoolCallback onHover;

    // The listener of `object`, added when it has none.
    static UIEventListener& Get(GameObject& object);

    void OnPress(bool down) override;
    void OnClick() override;
    void OnDragStart() override;
    void OnDrag(const Vector3& delta) override;
    void OnDragEnd() override;
    void OnDrop(GameObject& dragged) override;
    void OnHover(bool over) override;
    bool TakesFocus() const override { return static_cast<bool>(onClick); }
};

}  // namespace engine
