/*
 * Builds and rearranges the scene tree, whose ownership runs through unique_ptr: a child sits in
 * its parent's list, a root with the World. Creating or moving an object hands that pointer over,
 * while parent_ is only a plain link back up. Destroying goes through the World's queue, and the
 * searches here skip children already marked.
 */
#include "engine/core/GameObject.h"

#include "engine/core/World.h"

#include <algorithm>

namespace engine {

GameObject::GameObject(std::string objectName) : name(std::move(objectName)), transform_(*this) {}

GameObject::~GameObject() = default;

GameObject& GameObject::Create(std::string name, GameObject* parent) {
    // Plain new, because std::make_unique cannot reach the private constructor.
    std::unique_ptr<GameObject> owned(new GameObject(std::move(name)));
    GameObject& ref = *owned;
    if (parent) {
        ref.parent_ = parent;
        parent->children_.push_back(std::move(owned));
    } else {
        World::Current().AdoptRoot(std::move(owned));
    }
    return ref;
}

GameObject* GameObject::Find(const std::string& name) { return World::Current().Find(name); }

void GameObject::Destroy(GameObject& object) { World::Current().QueueDestroy(object); }

void GameObject::Destroy(Component& component) { World::Current().QueueDestroy(component); }

void GameObject::DontDestroyOnLoad(GameObject& object) {
    GameObject* root = &object;
    while (root->parent_) root = root->parent_;
    // The mark sits on the root of the moment, so an object moved under another root later takes
    // that root's answer.
    root->dontDestroyOnLoad_ = true;
}

bool GameObject::dontDestroyOnLoad() const {
    const GameObject* root = this;
    while (root->parent_) root = root->parent_;
    return root->dontDestroyOnLoad_;
}

bool GameObject::CheckActiveInHierarchy() const {
    // The parent's answer is remembered too, so a subtree asked object by object climbs once.
    activeCached_ = activeSelf_ && (!parent_ || parent_->activeInHierarchy());
    activeCheckedAt_ = activationChanges_;
    return activeCached_;
}

void GameObject::SetParent(GameObject* newParent) {
    if (newParent == parent_) return;
    ++activationChanges_;
    // Starts at newParent itself, so making an object its own parent is refused too.
    for (GameObject* p = newParent; p; p = p->parent_) {
        if (p == this) return;  // would make a cycle
    }
    std::unique_ptr<GameObject> self;
    if (parent_) {
        auto& siblings = parent_->children_;
        auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
        if (it == siblings.end()) return;
        // Ownership is taken out before the erase; erasing the full slot would delete this object
        // in the middle of its own method.
        self = std::move(*it);
        siblings.erase(it);
    } else {
        self = World::Current().ReleaseRoot(*this);
        if (!self) return;
    }
    parent_ = newParent;
    ++activationChanges_;  // answers remembered while the object was moving are stale too
    if (newParent) {
        newParent->children_.push_back(std::move(self));
    } else {
        World::Current().AdoptRoot(std::move(self));
    }
}

GameObject* GameObject::FindChild(const std::string& childName) const {
    for (const auto& child : children_) {
        if (child->name == childName && !child->destroyRequested_) return child.get();
    }
    return nullptr;
}

// A child's whole subtree is searched before its next sibling, so a deep match under the first
// child beats a direct second child.
GameObject* GameObject::FindInChildren(const std::string& childName) const {
    for (const auto& child : children_) {
        if (child->destroyRequested_) continue;
        if (child->name == childName) return child.get();
        if (GameObject* found = child->FindInChildren(childName)) return found;
    }
    return nullptr;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& ref = *component;
    // Set before Register, so anything run from there can already use gameObject().
    ref.gameObject_ = this;
    components_.push_back(std::move(component));
    World::Current().Register(ref);
}

// Only sets flags down the subtree; nothing is freed or unlinked here, so pointers and the lists
// being walked stay valid.
void GameObject::MarkDestroyed() {
    destroyRequested_ = true;
    for (auto& c : components_) c->destroyRequested_ = true;
    for (auto& child : children_) child->MarkDestroyed();
}

}  // namespace engine
