#include "engine/ui/Templates.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/ui/BuiltinComponents.h"
#include "engine/ui/anim/AnimComponents.h"
#include "engine/ui/tween/TweenComponents.h"
#include "engine/ui/widgets/WidgetComponents.h"

#include <map>

namespace engine {
namespace {

std::map<std::string, Templates::Factory>& Factories() {
    static std::map<std::string, Templates::Factory> factories;
    return factories;
}

std::map<std::string, std::unique_ptr<nlohmann::json>>& Cache() {
    static std::map<std::string, std::unique_ptr<nlohmann::json>> cache;
    return cache;
}

void EnsureBuiltins() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterBuiltinComponents();
    RegisterTweenComponents();
    RegisterAnimComponents();
    RegisterWidgetComponents();
}

struct Pending {
    GameObject* object;
    std::unique_ptr<Component> component;
};

GameObject* FindDepthFirst(GameObject* object, const std::string& name) {
    if (!object) return nullptr;
    if (object->name == name) return object;
    for (const auto& child : object->children()) {
        if (GameObject* found = FindDepthFirst(child.get(), name)) return found;
    }
    return nullptr;
}

bool BuildNode(const nlohmann::json& node, GameObject* parent, TemplateContext& ctx, std::vector<Pending>& pending,
               GameObject*& out, const std::string& where) {
    if (!node.is_object()) {
        ctx.Error(where + " is not an object");
        return false;
    }
    if (node.contains("template")) {
        // A sub-template built in place: its root's members are overridden by this node's own.
        static int includeDepth = 0;
        if (!node["template"].is_string()) {
            ctx.Error("\"template\" of " + where + " is not a text");
            return false;
        }
        const std::string included = node["template"].get<std::string>();
        if (includeDepth >= 16) {
            ctx.Error("sub-templates nested too deep at '" + included + "'");
            return false;
        }
        const nlohmann::json* base = Templates::Load(included);
        if (!base || !base->is_object()) {
            ctx.Error("sub-template '" + included + "' of " + where + " could not be read");
            return false;
        }
        nlohmann::json merged = *base;
        for (const auto& [key, value] : node.items()) {
            if (key != "template") merged[key] = value;
        }
        ++includeDepth;
        const bool ok = BuildNode(merged, parent, ctx, pending, out, where + " ('" + included + "')");
        --includeDepth;
        return ok;
    }
    std::string name = node.value("name", std::string("GameObject"));
    GameObject& object = GameObject::Create(name, parent);
    out = &object;
    if (!ctx.root()) {
        // First node: remember the root so Find works for deferred references.
    }
    tmpl::Read(node, "tag", object.tag);
    tmpl::Read(node, "layer", object.layer);
    if (node.contains("position")) object.transform().localPosition = tmpl::ToVector3(node["position"]);
    if (node.contains("scale")) object.transform().localScale = tmpl::ToVector3(node["scale"], Vector3::One());
    if (node.contains("rotation")) {
        const auto& r = node["rotation"];
        object.transform().localEulerAngles = r.is_number() ? Vector3{0, 0, r.get<float>()} : tmpl::ToVector3(r);
    }
    if (node.contains("active") && node["active"].is_boolean()) object.SetActive(node["active"].get<bool>());

    if (node.contains("components")) {
        const auto& comps = node["components"];
        if (!comps.is_array()) {
            ctx.Error("\"components\" of '" + name + "' is not an array");
            return false;
        }
        for (const auto& props : comps) {
            if (!props.is_object() || !props.contains("type") || !props["type"].is_string()) {
                ctx.Error("a component of '" + name + "' has no \"type\"");
                return false;
            }
            const std::string type = props["type"].get<std::string>();
            auto it = Factories().find(type);
            if (it == Factories().end()) {
                ctx.Error("unknown component type '" + type + "' on '" + name + "'");
                return false;
            }
            std::unique_ptr<Component> component;
            try {
                component = it->second(object, props, ctx);
            } catch (const std::exception& e) {
                ctx.Error("component '" + type + "' on '" + name + "': " + e.what());
                return false;
            }
            if (component) pending.push_back({&object, std::move(component)});
        }
    }
    if (node.contains("children")) {
        const auto& children = node["children"];
        if (!children.is_array()) {
            ctx.Error("\"children\" of '" + name + "' is not an array");
            return false;
        }
        for (std::size_t i = 0; i < children.size(); ++i) {
            GameObject* child = nullptr;
            if (!BuildNode(children[i], &object, ctx, pending, child, "child " + std::to_string(i) + " of '" + name + "'")) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace

GameObject* TemplateContext::Find(const std::string& name) const { return FindDepthFirst(root_, name); }

void TemplateContext::Error(const std::string& problem) const { Log::Error("template '" + path_ + "': " + problem); }

void Templates::Register(const std::string& type, Factory factory) { Factories()[type] = std::move(factory); }

bool Templates::IsRegistered(const std::string& type) {
    EnsureBuiltins();
    return Factories().count(type) > 0;
}

const nlohmann::json* Templates::Load(const std::string& path) {
    auto it = Cache().find(path);
    if (it != Cache().end()) return it->second.get();
    std::unique_ptr<nlohmann::json> parsed;
    auto text = Resources::LoadText(path);
    if (!text) {
        Log::Error("template '" + path + "': file not found under resources/");
    } else {
        try {
            parsed = std::make_unique<nlohmann::json>(nlohmann::json::parse(*text));
        } catch (const nlohmann::json::parse_error& e) {
            Log::Error("template '" + path + "': not valid JSON (" + e.what() + ")");
        }
    }
    const nlohmann::json* result = parsed.get();
    Cache()[path] = std::move(parsed);
    return result;
}

void Templates::ClearCache() { Cache().clear(); }

GameObject* Templates::Instantiate(const std::string& path, GameObject* parent) {
    const nlohmann::json* json = Load(path);
    if (!json) return nullptr;
    return InstantiateJson(*json, path, parent);
}

GameObject* Templates::InstantiateJson(const nlohmann::json& json, const std::string& path, GameObject* parent) {
    EnsureBuiltins();
    TemplateContext ctx;
    ctx.path_ = path;
    std::vector<Pending> pending;
    GameObject* root = nullptr;
    // The root must exist before the children are built so that Find works in loaders.
    const bool ok = [&] {
        if (!json.is_object()) {
            ctx.Error("the root is not an object");
            return false;
        }
        nlohmann::json shell = json;
        shell.erase("children");
        if (!BuildNode(shell, parent, ctx, pending, root, "the root")) return false;
        ctx.root_ = root;
        if (json.contains("children")) {
            if (!json["children"].is_array()) {
                ctx.Error("\"children\" of the root is not an array");
                return false;
            }
            for (std::size_t i = 0; i < json["children"].size(); ++i) {
                GameObject* child = nullptr;
                if (!BuildNode(json["children"][i], root, ctx, pending, child, "child " + std::to_string(i) + " of the root")) {
                    return false;
                }
            }
        }
        return true;
    }();
    if (!ok) {
        // Nothing half-built stays in the scene; the components never woke.
        pending.clear();
        if (root) GameObject::Destroy(*root);
        return nullptr;
    }
    for (auto& fn : ctx.deferred_) fn();
    // Every component of the tree is attached before the first of them wakes, so a creation hook
    // finds the components of the objects below it.
    World::Current().BeginAwakeBatch();
    for (auto& p : pending) p.object->AddExisting(std::move(p.component));
    World::Current().EndAwakeBatch();
    return root;
}

namespace tmpl {

void Read(const nlohmann::json& j, const char* key, int& out) {
    if (j.contains(key) && j[key].is_number()) out = j[key].get<int>();
}
void Read(const nlohmann::json& j, const char* key, float& out) {
    if (j.contains(key) && j[key].is_number()) out = j[key].get<float>();
}
void Read(const nlohmann::json& j, const char* key, double& out) {
    if (j.contains(key) && j[key].is_number()) out = j[key].get<double>();
}
void Read(const nlohmann::json& j, const char* key, bool& out) {
    if (j.contains(key) && j[key].is_boolean()) out = j[key].get<bool>();
}
void Read(const nlohmann::json& j, const char* key, std::string& out) {
    if (j.contains(key) && j[key].is_string()) out = j[key].get<std::string>();
}
Vector3 ToVector3(const nlohmann::json& v, const Vector3& fallback) {
    if (!v.is_array() || v.size() < 2) return fallback;
    auto at = [&](std::size_t i, float d) { return i < v.size() && v[i].is_number() ? v[i].get<float>() : d; };
    return {at(0, fallback.x), at(1, fallback.y), at(2, fallback.z)};
}
void Read(const nlohmann::json& j, const char* key, Vector3& out) {
    if (j.contains(key)) out = ToVector3(j[key], out);
}
void Read(const nlohmann::json& j, const char* key, Color& out) {
    if (!j.contains(key)) return;
    const auto& v = j[key];
    if (v.is_string()) {
        if (auto c = Color::FromHex(v.get<std::string>())) out = *c;
    } else if (v.is_array() && v.size() >= 3) {
        auto at = [&](std::size_t i, float d) { return i < v.size() && v[i].is_number() ? v[i].get<float>() : d; };
        out = {at(0, 1), at(1, 1), at(2, 1), at(3, 1)};
    }
}

}  // namespace tmpl
}  // namespace engine
