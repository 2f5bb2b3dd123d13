#pragma once
// References to objects and components of the same template tree, named in the template.
// Components are attached only after the tree is built, so component lookups wait until the
// owner wakes (it calls ResolveRefs then).
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Templates.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <utility>
#include <vector>

class TemplateRefs {
public:
    // Queues a lookup to run when the owner wakes.
    void AddRef(std::function<void()> resolve) { pendingRefs.push_back(std::move(resolve)); }
    // Runs the queued lookups once.
    void ResolveRefs() {
        auto refs = std::move(pendingRefs);
        pendingRefs.clear();
        for (auto& resolve : refs) resolve();
    }

private:
    std::vector<std::function<void()>> pendingRefs;
};

// Resolves member `key` of `props` (an object name) once the tree exists; a missing object is
// a template error.
inline void TemplateObject(engine::MemberReader& props, const char* key, engine::GameObject*& out,
                           engine::TemplateContext& ctx) {
    if (!props.Has(key)) return;
    std::string name;
    props.Read(key, name);
    ctx.Defer([&out, name, key, &ctx] {
        out = ctx.Find(name);
        if (!out) ctx.Error(std::string(key) + ": no object '" + name + "'");
    });
}

// Resolves member `key` of `props` to the T of the named object when `owner` wakes.
template <typename T>
void TemplatePart(TemplateRefs& owner, engine::MemberReader& props, const char* key, T*& out,
                  engine::TemplateContext& ctx) {
    if (!props.Has(key)) return;
    std::string name;
    props.Read(key, name);
    ctx.Defer([&owner, &out, name, key, &ctx] {
        engine::GameObject* found = ctx.Find(name);
        if (!found) {
            ctx.Error(std::string(key) + ": no object '" + name + "'");
            return;
        }
        const std::string where = ctx.path();
        owner.AddRef([&out, found, name, key, where] {
            out = found->GetComponent<T>();
            if (!out) engine::Log::Error("template '" + where + "': " + key + ": '" + name + "' lacks the component");
        });
    });
}

// The component T on the descendant of `root` named `name`, or nullptr when either is missing:
// how a row or a button reaches the parts of its own template.
template <typename T>
T* FindPartIn(engine::GameObject& root, const std::string& name) {
    engine::GameObject* object = root.FindInChildren(name);
    return object ? object->GetComponent<T>() : nullptr;
}
