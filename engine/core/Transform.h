#pragma once
// Position, rotation and scale of a scene object relative to its parent. Rotation is about the
// screen's axis (z) for world-position purposes; x and y angles are kept for the widgets.
#include "engine/core/Vector3.h"

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    Vector3 localPosition;
    Vector3 localEulerAngles;
    Vector3 localScale = Vector3::One();

    // World position, composed through the parents.
    Vector3 position() const;
    void SetPosition(const Vector3& world);
    // Product of the scales up the tree.
    Vector3 lossyScale() const;
    float worldRotationZ() const;

    GameObject& gameObject() const { return owner_; }
    Transform* parent() const;

private:
    GameObject& owner_;
};

}  // namespace engine
