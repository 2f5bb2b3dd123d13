#pragma once
// Process-wide components: the first live T in the scene, or a new object named after T carrying
// a new T (kept across scene loads). Main thread only.
#include "engine/core/GameObject.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/World.h"
#include "game/core/Debugger.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

// The simple name of a type ("SoundManager"), used to name its object.
template <typename T>
std::string SimpleTypeName() {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : typeid(T).name();
    auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

template <typename T>
class MonoSingleton : public engine::Component {
public:
    static T& Instance() {
        if (T* live = instance.get()) return *live;
        auto& world = engine::World::Current();
        instance = world.template FindObjectOfType<T>();
        if (world.template FindObjectsOfType<T>().size() > 1) {
            Debugger::LogError("MonoSingleton is more than one,please check");
            return *instance.get();
        }
        if (!instance) {
            const std::string objectName = SimpleTypeName<T>();
            engine::GameObject* object = engine::GameObject::Find(objectName);
            if (!object) object = &engine::GameObject::Create(objectName);
            instance = &object->AddComponent<T>();
            engine::GameObject::DontDestroyOnLoad(*object);
        }
        if (!resetRegistered) {
            resetRegistered = true;
            engine::ResetRegistry::Add([] {
                instance.reset();
                resetRegistered = false;
            });
        }
        return *instance.get();
    }

    static bool HasInstance() { return instance.get() != nullptr; }

private:
    static inline engine::WeakRef<T> instance;
    static inline bool resetRegistered = false;
};
