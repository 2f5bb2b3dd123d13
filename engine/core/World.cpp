/*
 * Keeps the scene's objects and carries each frame through a fixed order: clock, Start,
 * FixedUpdate, Update, routines, end-of-frame hooks, then destruction. The roots own the object
 * tree, while components_ is a flat list of raw pointers that the passes walk, so a component must
 * leave that list before its memory goes. Destruction is therefore requested first and carried out
 * later by ProcessDestroyQueue, which Step, LoadScene and DestroyAll run. New components join the
 * end of the list and wait in pendingStart_; until their Start has been called, the two update
 * passes skip them.
 */
#include "engine/core/World.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {
namespace {

// A function-local static, so it exists from the first call on, whichever file asks first; it
// holds null until Current or Reset fills it.
std::unique_ptr<World>& CurrentWorld() {
    static std::unique_ptr<World> world;
    return world;
}

// Runs one hook so that a std::exception from it is logged with the hook's and object's names and
// the pass goes on to the next component.
template <typename Fn>
void Guarded(Component& c, const char* hook, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Error(std::string(hook) + " failed on '" + c.gameObject().name + "': " + e.what());
    }
}

}  // namespace

// A friend-free way for World to reach a component's private state.
struct ComponentAccess {
    static bool& started(Component& c) { return c.started_; }
    static void Tick(Component& c, double now, std::int64_t frame) { c.TickRoutines(now, frame); }
    static bool HasRoutines(const Component& c) { return !c.routines_.empty() || !c.newRoutines_.empty(); }
    static Lifetime& lifetime(Component& c) { return c.lifetime_; }
};

World& World::Current() {
    auto& world = CurrentWorld();
    if (!world) world.reset(new World());
    return *world;
}

// The old world is still the current one while its OnDestroy hooks run; the new one starts without
// scenes, hooks or leftover fixed time.
void World::Reset() {
    auto& world = CurrentWorld();
    if (world) world->DestroyAll();
    world.reset(new World());
}

World::~World() {
    // Objects left at process end go without hooks: nothing is torn down at exit.
    components_.clear();
    roots_.clear();
}

// The queue runs first so that the objects get their OnDestroy; the clears then drop what is left,
// such as roots created by those hooks.
void World::DestroyAll() {
    for (auto& root : roots_) QueueDestroy(*root);
    ProcessDestroyQueue();
    roots_.clear();
    components_.clear();
    pendingStart_.clear();
    startsChecked_ = false;
}

void World::Step(double realDelta) {
    // The clock moves before any hook, so everything called in this frame reads the same new time.
    const double gameDelta = Time::Advance(realDelta);
    RunStarts();
    RunFixedSteps(gameDelta);
    RunUpdates();
    RunRoutines();
    for (std::size_t i = 0; i < endOfFrameHooks_.size(); ++i) {
        // Called through a copy, because a hook may add another and make the vector move its
        // elements. The size is read again each round, so a hook added here still runs this frame.
        auto hook = endOfFrameHooks_[i].second;
        if (hook) hook();
    }
    ProcessDestroyQueue();
}

void World::StepFrames(int frames, double delta) {
    for (int i = 0; i < frames; ++i) Step(delta);
}

void World::StepSeconds(double seconds, double delta) {
    // Rounding must not cost an extra step: from time 0, ten steps of 0.1 add up to just under
    // 1.0, and without the margin an eleventh would run.
    const double end = Time::time() + seconds - 1e-9;
    while (Time::time() < end) Step(delta);
}

void World::RunStarts() {
    if (pendingStart_.empty()) return;
    if (startsChecked_ && registrations_ == startsRegisteredAt_ && GameObject::ActivationChanges() == startsCheckedAt_) {
        // Nothing was created and no object activated or moved since the last pass: the waiting
        // components' objects are as active as they were, so only one enabled since (or
        // destroyed, to be dropped) makes a pass worth running.
        bool changed = false;
        for (const PendingStart& p : pendingStart_) {
            // Its object was inactive at the last pass and no activation has changed since, so it
            // cannot be ready yet.
            if (p.inactive) continue;
            const Component* c = p.ref.get();
            if (!c || c->isDestroyed() || c->enabled) {
                changed = true;
                break;
            }
        }
        if (!changed) return;
    }
    startsChecked_ = true;
    // Both counts are taken before any Start runs, so whatever a Start creates or activates makes
    // them differ next frame and forces a full pass.
    startsCheckedAt_ = GameObject::ActivationChanges();
    startsRegisteredAt_ = registrations_;
    // The two lists trade their buffers each frame, so a steady frame allocates nothing.
    std::vector<PendingStart>& batch = startBatch_;
    batch.clear();
    // Components registered by a Start land in pendingStart_, not in the batch being walked, and
    // so start next frame at the earliest.
    batch.swap(pendingStart_);
    for (PendingStart& p : batch) {
        Component* c = p.ref.get();
        if (!c || c->isDestroyed()) continue;
        if (!c->isActiveAndEnabled()) {
            // Tells the two reasons for waiting apart: an inactive object shows in the activation
            // count, but a disabled component has to be polled.
            p.inactive = !c->gameObject().activeInHierarchy();
            pendingStart_.push_back(std::move(p));  // starts once its object is active and it is enabled
            continue;
        }
        // Set before the call, so a Start that throws is not tried again and the component still
        // gets its updates.
        ComponentAccess::started(*c) = true;
        Guarded(*c, "Start", [c] { c->Start(); });
    }
    batch.clear();
    // A Start may have added components or activated objects; those show in the counts above.
}

// Turns uneven frames into even 0.02 s steps and carries the remainder over. With frames of 1/60
// s, the first runs no step, the second reaches 0.0333, runs one and keeps 0.0133.
void World::RunFixedSteps(double gameDelta) {
    fixedAccumulator_ += gameDelta;
    int steps = 0;
    while (fixedAccumulator_ >= Time::kFixedDeltaTime - 1e-9 && steps < kMaxFixedStepsPerFrame) {
        fixedAccumulator_ -= Time::kFixedDeltaTime;
        ++steps;
        const std::size_t count = components_.size();
        for (std::size_t i = 0; i < count; ++i) {
            Component* c = components_[i];
            if (!ComponentAccess::started(*c) || !c->isActiveAndEnabled()) continue;
            Guarded(*c, "FixedUpdate", [c] { c->FixedUpdate(); });
        }
    }
    // At the step cap, a backlog of more than one step is dropped, so a slow frame does not burden
    // the following ones; a smaller remainder is kept.
    if (steps == kMaxFixedStepsPerFrame && fixedAccumulator_ > Time::kFixedDeltaTime) fixedAccumulator_ = 0;
}

void World::RunUpdates() {
    // The count is fixed up front and the list is indexed, not iterated, because an Update may add
    // components and reallocate it.
    const std::size_t count = components_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        if (!ComponentAccess::started(*c) || !c->isActiveAndEnabled()) continue;
        Guarded(*c, "Update", [c] { c->Update(); });
    }
}

void World::RunRoutines() {
    const double now = Time::time();
    const std::int64_t frame = Time::frameCount();
    const std::size_t count = components_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        // Being started, active or enabled is not tested here, unlike in the update passes.
        if (c->isDestroyed() || !ComponentAccess::HasRoutines(*c)) continue;
        ComponentAccess::Tick(*c, now, frame);
    }
}

// The application's state changes first, so hooks already see it; signal subscribers hear of it
// after the components. Inactive and unstarted components are told too.
void World::SetFocus(bool hasFocus) {
    Application::SetFocused(hasFocus);
    const std::size_t count = components_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        if (c->isDestroyed()) continue;
        Guarded(*c, "OnApplicationFocus", [c, hasFocus] { c->OnApplicationFocus(hasFocus); });
    }
    Application::FocusSignal().Emit(hasFocus);
}

void World::Quit() {
    Application::SetQuitting(true);
    const std::size_t count = components_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        if (c->isDestroyed()) continue;
        Guarded(*c, "OnApplicationQuit", [c] { c->OnApplicationQuit(); });
    }
    Application::QuitSignal().Emit();
}

void World::RegisterScene(const std::string& name, std::function<void()> builder) {
    scenes_[name] = std::move(builder);
}

// An unknown name leaves the present scene untouched. Otherwise the old roots are gone and the
// active name is set before the builder runs; a root marked dontDestroyOnLoad_ stays with its
// children.
bool World::LoadScene(const std::string& name) {
    auto it = scenes_.find(name);
    if (it == scenes_.end()) {
        Log::Error("scene '" + name + "' is not registered");
        return false;
    }
    for (auto& root : roots_) {
        if (!root->dontDestroyOnLoad_) QueueDestroy(*root);
    }
    ProcessDestroyQueue();
    activeScene_ = name;
    // A copy, so the builder may register its own scene name again without replacing the function
    // that is running.
    auto builder = it->second;
    builder();
    return true;
}

std::size_t World::AddEndOfFrameHook(FrameHook hook) {
    std::size_t id = nextHookId_++;
    endOfFrameHooks_.emplace_back(id, std::move(hook));
    return id;
}

void World::RemoveEndOfFrameHook(std::size_t id) {
    std::erase_if(endOfFrameHooks_, [id](const auto& h) { return h.first == id; });
}

GameObject* World::Find(const std::string& name) const {
    for (const auto& root : roots_) {
        if (root->isDestroyed()) continue;
        if (root->name == name) return root.get();
        if (GameObject* found = root->FindInChildren(name)) return found;
    }
    return nullptr;
}

void World::AdoptRoot(std::unique_ptr<GameObject> object) { roots_.push_back(std::move(object)); }

// Hands ownership to the caller; an object that is not a root gives null and changes nothing.
std::unique_ptr<GameObject> World::ReleaseRoot(GameObject& object) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](const auto& r) { return r.get() == &object; });
    if (it == roots_.end()) return nullptr;
    auto owned = std::move(*it);
    roots_.erase(it);
    return owned;
}

void World::Register(Component& component) {
    components_.push_back(&component);
    pendingStart_.push_back(PendingStart{WeakRef<Component>(&component), false});
    ++registrations_;
    if (awakeBatchDepth_ > 0) {
        // Held weakly, since the component may be destroyed before the batch ends.
        heldAwakes_.emplace_back(&component);
        return;
    }
    Guarded(component, "Awake", [&component] { component.Awake(); });
}

// Only the outermost end delivers the held Awakes, in registration order: at depth 2 the first
// call just lowers it to 1. A call without an open batch does nothing.
void World::EndAwakeBatch() {
    if (awakeBatchDepth_ <= 0 || --awakeBatchDepth_ > 0) return;
    std::vector<WeakRef<Component>> batch;
    batch.swap(heldAwakes_);
    for (auto& ref : batch) {
        Component* c = ref.get();
        if (!c || c->isDestroyed()) continue;
        Guarded(*c, "Awake", [c] { c->Awake(); });
    }
}

void World::QueueDestroy(GameObject& object) {
    if (object.destroyRequested_) return;
    object.MarkDestroyed();
    destroyObjects_.push_back(&object);
}

void World::QueueDestroy(Component& component) {
    if (component.isDestroyed()) return;
    component.destroyRequested_ = true;
    destroyComponents_.push_back(&component);
}

// Each round first runs hooks and ends lifetimes while all the memory is still there, then frees
// it. The loop repeats because an OnDestroy may queue more.
void World::ProcessDestroyQueue() {
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        std::vector<Component*> components;
        components.swap(destroyComponents_);
        for (Component* c : components) {
            Guarded(*c, "OnDestroy", [c] { c->OnDestroy(); });
            c->StopAllRoutines();
            ComponentAccess::lifetime(*c).End();
        }
        std::vector<GameObject*> objects;
        objects.swap(destroyObjects_);
        for (GameObject* o : objects) DestroyNow(*o);
        // Must come before the erasures below: it reads each lifetime through the raw pointer,
        // which dangles once the owner lets go.
        std::erase_if(components_, [](Component* c) { return !ComponentAccess::lifetime(*c).alive(); });
        for (Component* c : components) {
            auto& list = c->gameObject().components_;
            std::erase_if(list, [c](const auto& owned) { return owned.get() == c; });
        }
        for (GameObject* o : objects) {
            if (o->parent_) {
                auto& siblings = o->parent_->children_;
                std::erase_if(siblings, [o](const auto& owned) { return owned.get() == o; });
            } else {
                std::erase_if(roots_, [o](const auto& owned) { return owned.get() == o; });
            }
        }
    }
}

// Children go before their parent's own components. Nothing is freed here; the caller does that
// afterwards.
void World::DestroyNow(GameObject& object) {
    for (auto& child : object.children_) DestroyNow(*child);
    for (auto& c : object.components_) {
        // A component queued on its own in the same round has already had its OnDestroy, so it is
        // not called twice.
        if (!ComponentAccess::lifetime(*c).alive()) continue;
        Component* raw = c.get();
        Guarded(*raw, "OnDestroy", [raw] { raw->OnDestroy(); });
        raw->StopAllRoutines();
        ComponentAccess::lifetime(*raw).End();
    }
    object.lifetime_.End();
}

}  // namespace engine
