#pragma once
// Entry object of the first scene: builds the persistent "Manager" tree once per process.
// A second entry object (the scene loaded again) removes its own object and does nothing.
#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

class GameControllor : public engine::Component {
public:
    engine::GameObject* manager = nullptr;

    // Name of the first scene, and the call that registers its builder with the world.
    static constexpr const char* kFirstScene = "Main";
    static void RegisterScenes();

protected:
    void Awake() override;

private:
    // Looks up (or creates) the named helper object under manager, then adds T to it.
    template <typename T>
    T& AddHelper(const char* name);
};
