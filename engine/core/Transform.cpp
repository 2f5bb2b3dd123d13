#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"

#include <cmath>
#include <numbers>

namespace engine {
namespace {

Vector3 RotateZ(const Vector3& v, float degrees) {
    if (degrees == 0) return v;
    const float r = degrees * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

// World position, scale and angle of a transform, composed in one walk up the tree.
struct Composed {
    Vector3 position;
    Vector3 scale;
    float rotationZ;
};

Composed Compose(const Transform& t) {
    const Transform* p = t.parent();
    if (!p) return {t.localPosition, t.localScale, 0.0f + t.localEulerAngles.z};
    const Composed up = Compose(*p);
    return {up.position + RotateZ(t.localPosition.Scale(up.scale), up.rotationZ), up.scale.Scale(t.localScale),
            up.rotationZ + t.localEulerAngles.z};
}

}  // namespace

Transform* Transform::parent() const {
    GameObject* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}

Vector3 Transform::position() const {
    // The parent's position, scale and angle come from one walk: asking for each separately at
    // every level made a deep widget's position cost the square of its depth.
    const Transform* p = parent();
    if (!p) return localPosition;
    const Composed up = Compose(*p);
    return up.position + RotateZ(localPosition.Scale(up.scale), up.rotationZ);
}

void Transform::SetPosition(const Vector3& world) {
    const Transform* p = parent();
    if (!p) {
        localPosition = world;
        return;
    }
    Vector3 rel = RotateZ(world - p->position(), -p->worldRotationZ());
    Vector3 s = p->lossyScale();
    localPosition = {s.x != 0 ? rel.x / s.x : 0, s.y != 0 ? rel.y / s.y : 0, s.z != 0 ? rel.z / s.z : 0};
}

Vector3 Transform::lossyScale() const {
    const Transform* p = parent();
    return p ? p->lossyScale().Scale(localScale) : localScale;
}

float Transform::worldRotationZ() const {
    const Transform* p = parent();
    return (p ? p->worldRotationZ() : 0.0f) + localEulerAngles.z;
}

}  // namespace engine
