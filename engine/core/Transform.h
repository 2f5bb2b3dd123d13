#pragma once
// Position, rotation and scale of a scene object relative to its parent. Rotation is about the
// screen's axis (z) for world-position purposes; x and y angles are kept for the widgets.
#include "engine/core/Vector3.h"

#include <cstdint>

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

    // While one is alive, every transform's world position, scale and angle is worked out once
    // and remembered (the same values, by the same arithmetic), so a pass that reads the
    // transforms of many objects sharing parents (the draw list, the colliders' rectangles)
    // climbs each chain once. Nothing may move, scale, turn or reparent an object meanwhile.
    class Freeze {
    public:
        Freeze();
        ~Freeze();
        Freeze(const Freeze&) = delete;
        Freeze& operator=(const Freeze&) = delete;
    };

    // The world position, scale and angle together.
    struct World {
        Vector3 position;
        Vector3 scale;
        float rotationZ;
    };
    World world() const;

private:
    GameObject& owner_;
    mutable World remembered_{};
    mutable std::uint64_t rememberedIn_ = 0;  // the freeze it was worked out in (0: none)
    inline static std::uint64_t freeze_ = 0, freezes_ = 0;
    inline static int freezeDepth_ = 0;
};

}  // namespace engine
