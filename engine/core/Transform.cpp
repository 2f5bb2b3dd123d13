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

Transform::Freeze::Freeze() {
    if (freezeDepth_++ == 0) freeze_ = ++freezes_;
}

Transform::Freeze::~Freeze() {
    if (--freezeDepth_ == 0) freeze_ = 0;
}

// World position, scale and angle of a transform, composed in one walk up the tree (remembered
// while frozen).
Transform::World Transform::world() const {
    if (freeze_ != 0 && rememberedIn_ == freeze_) return remembered_;
    const Transform* p = parent();
    World w;
    if (!p) {
        w = {localPosition, localScale, 0.0f + localEulerAngles.z};
    } else {
        const World up = p->world();
        w = {up.position + RotateZ(localPosition.Scale(up.scale), up.rotationZ), up.scale.Scale(localScale),
             up.rotationZ + localEulerAngles.z};
    }
    if (freeze_ != 0) {
        remembered_ = w;
        rememberedIn_ = freeze_;
    }
    return w;
}


Transform* Transform::parent() const {
    GameObject* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}

Vector3 Transform::position() const {
    // The parent's position, scale and angle come from one walk: asking for each separately at
    // every level made a deep widget's position cost the square of its depth.
    const Transform* p = parent();
    if (!p) return localPosition;
    if (freeze_ != 0) return world().position;
    const World up = p->world();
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
    if (freeze_ != 0) return world().scale;  // the same products, in the same order
    const Transform* p = parent();
    return p ? p->lossyScale().Scale(localScale) : localScale;
}

float Transform::worldRotationZ() const {
    if (freeze_ != 0) return world().rotationZ;
    const Transform* p = parent();
    return (p ? p->worldRotationZ() : 0.0f) + localEulerAngles.z;
}

}  // namespace engine
