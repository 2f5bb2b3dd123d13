#pragma once
// Rectangles of widget trees in another object's space, for the layout and scrolling widgets
// (cell sizes of a table, the content of a scroll view) and the conversions they need.
#include "engine/core/Vector3.h"

namespace engine {

class GameObject;
class Transform;

// An axis-aligned box; empty until the first point is added.
struct WidgetBounds {
    Vector3 min, max;
    bool valid = false;

    void Encapsulate(const Vector3& point);
    void Encapsulate(const WidgetBounds& other);
    Vector3 size() const { return valid ? max - min : Vector3{}; }
    Vector3 center() const { return valid ? (min + max) * 0.5f : Vector3{}; }

    // The corners of every widget on `of` and its active children, in `space`'s local units.
    static WidgetBounds Relative(const Transform& space, const GameObject& of);
    // As Relative, but only the children of `of` (its own widgets left out).
    static WidgetBounds OfChildren(const Transform& space, const GameObject& of);
};

// A world point in `space`'s local units (where a child at that local position would sit).
Vector3 WorldToLocalPoint(const Transform& space, const Vector3& world);
// A world direction (a pointer delta) in `space`'s local units.
Vector3 WorldToLocalVector(const Transform& space, const Vector3& world);
// A point in `space`'s local units back in world units.
Vector3 LocalToWorldPoint(const Transform& space, const Vector3& local);

}  // namespace engine
