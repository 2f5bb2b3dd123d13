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

}  // namespace

Transform* Transform::parent() const {
    GameObject* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}

Vector3 Transform::position() const {
    const Transform* p = parent();
    if (!p) return localPosition;
    return p->position() + RotateZ(localPosition.Scale(p->lossyScale()), p->worldRotationZ());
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
