#pragma once
#include <cstdint>
// A node of the scene tree: name, tag, layer, active flag, transform, children and components.
// Parents own their children; roots are owned by the World. Destroy is deferred to the end of
// the frame, so pointers stay valid for the rest of the frame in which Destroy was called.
#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Transform.h"

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

class GameObject {
public:
    // Creates an active object at the root of the scene, or under `parent`.
    static GameObject& Create(std::string name, GameObject* parent = nullptr);
    // First object with this exact name, searching the whole tree (inactive objects too).
    static GameObject* Find(const std::string& name);
    // Marks the object, its children and their components for destruction at the end of the frame.
    static void Destroy(GameObject& object);
    static void Destroy(Component& component);
    // The object (a root, or the root it hangs under) survives scene loads.
    static void DontDestroyOnLoad(GameObject& object);

    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    // Kept from the editor's "hide in hierarchy" flag; has no effect on behaviour.
    bool hideInHierarchy = false;

    bool activeSelf() const { return activeSelf_; }
    // Active itself and every ancestor active. Remembered until the next activation change
    // anywhere (SetActive, SetParent), so the per-frame passes that ask it of every component do
    // not climb the tree each time.
    bool activeInHierarchy() const {
        if (activeCheckedAt_ == activationChanges_) return activeCached_;
        return CheckActiveInHierarchy();
    }
    void SetActive(bool active) {
        if (active != activeSelf_) ++activationChanges_;
        activeSelf_ = active;
    }
    // Counts every change that can make an object active in the hierarchy (SetActive, SetParent),
    // so that work waiting on an inactive object can tell that nothing has changed.
    static std::uint64_t ActivationChanges() { return activationChanges_; }
    bool isDestroyed() const { return destroyRequested_; }
    bool dontDestroyOnLoad() const;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    GameObject* parent() const { return parent_; }
    // Moves the object under `newParent` (nullptr: to the root), keeping its local transform.
    void SetParent(GameObject* newParent);
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    GameObject* FindChild(const std::string& childName) const;
    // Depth-first search of the subtree (this object excluded) for `childName`.
    GameObject* FindInChildren(const std::string& childName) const;
    const Lifetime& lifetime() const { return lifetime_; }

    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        Attach(std::move(owned));
        return ref;
    }

    // Attaches a component made elsewhere (templates configure it before it wakes).
    Component& AddExisting(std::unique_ptr<Component> component) {
        Component& ref = *component;
        Attach(std::move(component));
        return ref;
    }

    template <typename T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (c->isDestroyed()) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }

    template <typename T>
    T* GetComponentInChildren() const {
        if (auto* t = GetComponent<T>()) return t;
        for (const auto& child : children_) {
            if (auto* t = child->GetComponentInChildren<T>()) return t;
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class World;
    explicit GameObject(std::string objectName);
    void Attach(std::unique_ptr<Component> component);
    void MarkDestroyed();
    bool CheckActiveInHierarchy() const;

    Transform transform_;
    Lifetime lifetime_;
    bool activeSelf_ = true;
    inline static std::uint64_t activationChanges_ = 0;
    // activeInHierarchy's last answer and the activation count it holds for (never a count at first).
    mutable std::uint64_t activeCheckedAt_ = ~std::uint64_t{0};
    mutable bool activeCached_ = false;
    bool destroyRequested_ = false;
    bool dontDestroyOnLoad_ = false;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
