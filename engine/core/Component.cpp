/*
 * Runs a component's routines: StartRoutine() begins one at once, and TickRoutines() advances the
 * rest and removes those that ended. While a tick walks the list, starts go to a second list and
 * stops only mark a slot, so the walk stays valid. An exception derived from std::exception ends
 * only the routine that threw it.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace engine {
namespace {
// Shared by all components and starting at 1, which leaves 0 free to mean that nothing was
// started.
RoutineId nextRoutineId = 1;
}

Component::~Component() = default;

Transform& Component::transform() const { return gameObject_->transform(); }

bool Component::isActiveAndEnabled() const {
    return enabled && !destroyRequested_ && gameObject_ && gameObject_->activeInHierarchy();
}

RoutineId Component::StartRoutine(Routine routine) {
    if (!routine.valid() || destroyRequested_) return 0;
    auto slot = std::make_unique<RoutineSlot>(RoutineSlot{nextRoutineId++, std::move(routine), false});
    // Points at the heap slot, so it stays good when the unique_ptr moves into a list or that list
    // grows.
    RoutineSlot* raw = slot.get();
    // Started routines join the list after the current tick, so a routine that starts another
    // never invalidates the list being walked.
    if (tickingRoutines_) {
        newRoutines_.push_back(std::move(slot));
    } else {
        routines_.push_back(std::move(slot));
    }
    try {
        raw->routine.Begin();
    } catch (const std::exception& e) {
        Log::Error(std::string("routine failed on '") + gameObject_->name + "': " + e.what());
        raw->stopped = true;
    }
    // A routine that finished or failed in Begin() still returns its id. Its marked slot is not
    // counted as running and is erased later.
    if (raw->routine.done()) raw->stopped = true;
    return raw->id;
}

void Component::StopRoutine(RoutineId id) {
    for (auto* list : {&routines_, &newRoutines_}) {
        for (auto& slot : *list) {
            if (slot->id == id) slot->stopped = true;
        }
    }
    // Erasing during a tick would shift the slots being walked, so the tick does it at its end.
    // newRoutines_ needs no erase here, as it holds slots only during a tick.
    if (!tickingRoutines_) std::erase_if(routines_, [](const auto& s) { return s->stopped; });
}

void Component::StopAllRoutines() {
    for (auto& slot : routines_) slot->stopped = true;
    for (auto& slot : newRoutines_) slot->stopped = true;
    if (!tickingRoutines_) {
        routines_.clear();
        newRoutines_.clear();
    }
}

std::size_t Component::runningRoutineCount() const {
    std::size_t n = 0;
    for (const auto& slot : routines_) n += slot->stopped ? 0 : 1;
    for (const auto& slot : newRoutines_) n += slot->stopped ? 0 : 1;
    return n;
}

void Component::TickRoutines(double now, std::int64_t frame) {
    if (routines_.empty() && newRoutines_.empty()) return;
    tickingRoutines_ = true;
    // Index loop: a routine may start others (they land in newRoutines_) or stop any routine.
    for (std::size_t i = 0; i < routines_.size(); ++i) {
        RoutineSlot& slot = *routines_[i];
        // Checked for every slot because an earlier routine in this same walk may have stopped
        // this one or requested the component's destruction.
        if (slot.stopped || destroyRequested_) continue;
        try {
            if (!slot.routine.Tick(now, frame)) slot.stopped = true;
        } catch (const std::exception& e) {
            Log::Error(std::string("routine failed on '") + gameObject_->name + "': " + e.what());
            slot.stopped = true;
        }
    }
    tickingRoutines_ = false;
    std::erase_if(routines_, [](const auto& s) { return s->stopped; });
    // Joined after the walk, so a routine started during this tick gets its first Tick() on the
    // next call. Those stopped in the meantime are dropped.
    for (auto& slot : newRoutines_) {
        if (!slot->stopped) routines_.push_back(std::move(slot));
    }
    newRoutines_.clear();
    // The walk skips slots once destruction is requested without marking them stopped, so they are
    // removed here.
    if (destroyRequested_) routines_.clear();
}

}  // namespace engine
