/*
 * Builds boxes around widget trees by walking the objects, converting the corners of their widgets
 * into one object's space and growing a box over them. The conversions handle position, rotation
 * about z and scale; the point versions add the position to what the vector version does.
 */
#include "engine/ui/widgets/WidgetBounds.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIWidget.h"

#include <algorithm>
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

// An axis scaled to zero has no inverse; it collapses to 0 here instead of spreading infinities
// through the layout.
float SafeDivide(float a, float b) { return b != 0 ? a / b : 0; }

void Collect(const Transform& space, const GameObject& object, WidgetBounds& out) {
    // Returning here drops the whole subtree, so active children of an inactive object are not
    // counted either.
    if (object.isDestroyed() || !object.activeSelf()) return;
    for (const auto& c : object.components()) {
        if (c->isDestroyed()) continue;
        if (auto* w = dynamic_cast<const UIWidget*>(c.get())) {
            // Corners are converted one by one, so a widget rotated against `space` yields the
            // upright box that encloses it.
            for (const Vector3& corner : w->WorldCorners()) out.Encapsulate(WorldToLocalPoint(space, corner));
        }
    }
    for (const auto& child : object.children()) Collect(space, *child, out);
}

}  // namespace

void WidgetBounds::Encapsulate(const Vector3& p) {
    // The first point replaces the zero defaults; otherwise each box would also stretch to the
    // origin.
    if (!valid) {
        min = max = p;
        valid = true;
        return;
    }
    min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
    max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
}

void WidgetBounds::Encapsulate(const WidgetBounds& other) {
    if (!other.valid) return;
    Encapsulate(other.min);
    Encapsulate(other.max);
}

WidgetBounds WidgetBounds::Relative(const Transform& space, const GameObject& of) {
    WidgetBounds b;
    Collect(space, of, b);
    return b;
}

WidgetBounds WidgetBounds::OfChildren(const Transform& space, const GameObject& of) {
    WidgetBounds b;
    // Unlike Relative, this does not check whether `of` itself is active.
    for (const auto& child : of.children()) Collect(space, *child, b);
    return b;
}

Vector3 WorldToLocalVector(const Transform& space, const Vector3& world) {
    // Undoes LocalToWorldPoint in reverse order, rotation before scale. At 90 degrees and scale 2,
    // local (1, 0) becomes (2, 0) and then (0, 2); turning back gives (2, 0), and dividing gives
    // (1, 0).
    const Vector3 v = RotateZ(world, -space.worldRotationZ());
    const Vector3 s = space.lossyScale();
    return {SafeDivide(v.x, s.x), SafeDivide(v.y, s.y), SafeDivide(v.z, s.z)};
}

Vector3 WorldToLocalPoint(const Transform& space, const Vector3& world) {
    return WorldToLocalVector(space, world - space.position());
}

Vector3 LocalToWorldPoint(const Transform& space, const Vector3& local) {
    return space.position() + RotateZ(local.Scale(space.lossyScale()), space.worldRotationZ());
}

}  // namespace engine
