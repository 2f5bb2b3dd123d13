#pragma once
// A rectangle that takes input (hit test) and takes part in overlap notifications when either
// side is a trigger. Size and centre are local units, scaled with the object.
#include "engine/core/Component.h"
#include "engine/core/Vector3.h"
#include "engine/ui/UIPanel.h"

#include <vector>

namespace engine {

class BoxCollider : public Component {
public:
    Vector3 center;
    Vector3 size{100, 100, 0};
    bool isTrigger = false;
    // Take the widget's rectangle when the collider wakes and again before its first frame.
    bool fitWidget = false;

    // World-space rectangle (rotation ignored: the board and windows do not rotate colliders).
    UIRect WorldRect() const;
    // Takes the size of the widget on the same object, if any.
    void FitToWidget();

    static const std::vector<BoxCollider*>& All();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

}  // namespace engine
