#pragma once
// The running scene and its frame loop. One World exists per process; tests reset it.
//
// A frame (Step) runs, in order: the game clock advance, Start of new components, the fixed
// steps that fell due, Update of every active component, the routines whose wait is over,
// the end-of-frame hooks, and finally the deferred destruction of everything marked.
#include "engine/core/GameObject.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class World {
public:
    // Fixed steps one frame may catch up. After a long stall (a debugger pause, a slow disk) the
    // rest of the backlog is dropped, so the game slows down instead of spiralling into ever
    // longer frames.
    static constexpr int kMaxFixedStepsPerFrame = 10;

    static World& Current();
    // Destroys every object (hooks run) and starts an empty world. For tests and shutdown.
    static void Reset();

    // Runs one frame of `realDelta` seconds.
    void Step(double realDelta);
    // Runs `frames` frames of `delta` seconds each.
    void StepFrames(int frames, double delta);
    // Runs frames of `delta` until `seconds` of game time have passed.
    void StepSeconds(double seconds, double delta = 1.0 / 60.0);

    // The application gains or loses focus: every component hears it, then the application's
    // focus signal is announced (the preference store flushes on a loss).
    void SetFocus(bool hasFocus);
    // The application is quitting: every component hears it, then the application's quit signal
    // is announced (the preference store flushes).
    void Quit();
    bool quitRequested() const { return quitRequested_; }
    // Asks the main loop to stop after this frame.
    void RequestQuit() { quitRequested_ = true; }

    // Scenes: a named builder that creates the scene's objects.
    void RegisterScene(const std::string& name, std::function<void()> builder);
    // Destroys every root not marked to survive scene loads, then builds the named scene.
    bool LoadScene(const std::string& name);
    const std::string& activeSceneName() const { return activeScene_; }

    // Hooks run after the routines of every frame (the UI and renderer hang here).
    using FrameHook = std::function<void()>;
    std::size_t AddEndOfFrameHook(FrameHook hook);
    void RemoveEndOfFrameHook(std::size_t id);

    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    GameObject* Find(const std::string& name) const;

    template <typename T>
    T* FindObjectOfType() const {
        for (Component* c : components_) {
            if (c->isDestroyed()) continue;
            if (auto* t = dynamic_cast<T*>(c)) return t;
        }
        return nullptr;
    }

    template <typename T>
    std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> found;
        for (Component* c : components_) {
            if (c->isDestroyed()) continue;
            if (auto* t = dynamic_cast<T*>(c)) found.push_back(t);
        }
        return found;
    }

    std::size_t liveComponentCount() const { return components_.size(); }

    // Holds back the Awake of components attached until the matching EndAwakeBatch, which wakes
    // them in attach order: a template's tree wakes only once every component of it is there.
    void BeginAwakeBatch() { ++awakeBatchDepth_; }
    void EndAwakeBatch();

    ~World();

private:
    friend class GameObject;
    World() = default;

    void AdoptRoot(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> ReleaseRoot(GameObject& object);
    void Register(Component& component);
    void QueueDestroy(GameObject& object);
    void QueueDestroy(Component& component);
    void ProcessDestroyQueue();
    void DestroyNow(GameObject& object);
    void RunStarts();
    void RunFixedSteps(double gameDelta);
    void RunUpdates();
    void RunRoutines();
    void DestroyAll();

    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<Component*> components_;
    // A component waiting for its Start, and whether its object was inactive at the last pass.
    struct PendingStart {
        WeakRef<Component> ref;
        bool inactive = false;
    };
    std::vector<PendingStart> pendingStart_;
    std::vector<PendingStart> startBatch_;  // RunStarts' working list, kept for its buffer
    // Components registered so far, and that count and the activation count at the last pass:
    // while neither has moved, only a component enabled since (or destroyed) changes anything.
    std::uint64_t registrations_ = 0;
    std::uint64_t startsRegisteredAt_ = 0;
    std::uint64_t startsCheckedAt_ = 0;
    bool startsChecked_ = false;
    std::vector<GameObject*> destroyObjects_;
    std::vector<Component*> destroyComponents_;
    int awakeBatchDepth_ = 0;
    std::vector<WeakRef<Component>> heldAwakes_;
    std::map<std::string, std::function<void()>> scenes_;
    std::vector<std::pair<std::size_t, FrameHook>> endOfFrameHooks_;
    std::size_t nextHookId_ = 1;
    std::string activeScene_;
    double fixedAccumulator_ = 0;
    bool quitRequested_ = false;
};

}  // namespace engine
