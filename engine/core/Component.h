#pragma once
// Behaviour attached to a scene object. The engine calls the hooks:
//   Awake        when the component is added
//   Start        just before its first frame
//   Update       every frame, FixedUpdate every fixed step of 0.02 s (while active and enabled)
//   OnDestroy    when it (or its object) is destroyed, at the end of the frame
//   OnApplicationFocus / OnApplicationQuit   for every live component
//   OnTriggerEnter / OnTriggerExit           when its collider starts or stops overlapping another
// A component runs routines; they stop when the component is destroyed.
#include "engine/core/Lifetime.h"
#include "engine/core/Routine.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class GameObject;
class Transform;

using RoutineId = std::uint64_t;

class Component {
public:
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    bool enabled = true;
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;
    bool isDestroyed() const { return destroyRequested_; }
    const Lifetime& lifetime() const { return lifetime_; }

    // Starts a routine owned by this component; its first step runs at once.
    RoutineId StartRoutine(Routine routine);
    // Stops one routine (safe from inside it: it is dropped once its current step returns).
    void StopRoutine(RoutineId id);
    void StopAllRoutines();
    std::size_t runningRoutineCount() const;

    virtual void Awake() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnTriggerEnter(Component& /*other*/) {}
    virtual void OnTriggerExit(Component& /*other*/) {}

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class World;
    friend struct ComponentAccess;

    struct RoutineSlot {
        RoutineId id;
        Routine routine;
        bool stopped = false;
    };

    void TickRoutines(double now, std::int64_t frame);

    GameObject* gameObject_ = nullptr;
    Lifetime lifetime_;
    bool started_ = false;
    bool destroyRequested_ = false;
    bool tickingRoutines_ = false;
    std::vector<std::unique_ptr<RoutineSlot>> routines_;
    std::vector<std::unique_ptr<RoutineSlot>> newRoutines_;
};

}  // namespace engine
