/*
 * Builds object trees from JSON templates. Instantiate takes the parsed file from the cache, Build
 * drives the work, and BuildNode creates the object of a node, runs the registered factory of each
 * component and recurses into the children. Finished components wait in a pending list while the
 * tree grows; deferred references run next, and then the components are attached and woken as one
 * batch. A fault found before that point discards the whole tree. Factories, parsed files, file
 * labels, logged warnings and the feature list are process-wide state.
 */
#include "engine/ui/Templates.h"

#include "engine/core/IntegerRead.h"
#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/ui/BuiltinComponents.h"
#include "engine/ui/anim/AnimComponents.h"
#include "engine/ui/tween/TweenComponents.h"
#include "engine/ui/widgets/WidgetComponents.h"

#include <algorithm>
#include <map>
#include <set>

namespace engine {
namespace {

// A function-local static is constructed on first use, so a registration made during static
// initialization finds the map ready.
std::map<std::string, Templates::Factory>& Factories() {
    static std::map<std::string, Templates::Factory> factories;
    return factories;
}

// Null marks a path that failed to load.
std::map<std::string, std::unique_ptr<nlohmann::json>>& Cache() {
    static std::map<std::string, std::unique_ptr<nlohmann::json>> cache;
    return cache;
}

// No value means no list was set and nodes of every feature are built; an empty list drops each
// node that names a feature.
std::optional<std::vector<std::string>>& Features() {
    static std::optional<std::vector<std::string>> features;
    return features;
}

// False for a node of a feature the game does not have.
bool HasFeatureOf(const nlohmann::json& node) {
    auto it = node.find("feature");
    if (it == node.end() || !it->is_string() || !Features()) return true;
    const auto& names = *Features();
    return std::find(names.begin(), names.end(), it->get<std::string>()) != names.end();
}

// The flag is set before the registrations run, so a call back into this function from one of them
// returns at once instead of recursing.
void EnsureBuiltins() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterBuiltinComponents();
    RegisterTweenComponents();
    RegisterAnimComponents();
    RegisterWidgetComponents();
}

// A component that is made but not yet attached. It owns the component and only points at the
// object, which belongs to the scene tree.
struct Pending {
    GameObject* object;
    std::unique_ptr<Component> component;
};

// Checks the object itself, then its children in order, so with duplicate names the first in
// document order wins.
GameObject* FindDepthFirst(GameObject* object, const std::string& name) {
    if (!object) return nullptr;
    if (object->name == name) return object;
    for (const auto& child : object->children()) {
        if (GameObject* found = FindDepthFirst(child.get(), name)) return found;
    }
    return nullptr;
}

// Where a node's members were written. A node built from a sub-template takes the members it
// names itself from the file that includes it and the rest from the sub-template.
struct NodeSource {
    TemplateLocation self;
    // Holds just the members written somewhere other than self, by name; NodeOf falls back to self
    // for the rest.
    std::map<std::string, TemplateLocation> origins;

    const TemplateLocation& NodeOf(const std::string& key) const {
        auto it = origins.find(key);
        return it == origins.end() ? self : it->second;
    }
};

std::map<std::string, std::string>& Labels() {
    static std::map<std::string, std::string> labels;
    return labels;
}

// The file name of a template path, for reports ("Windows/MainView" -> "Windows/MainView.json").
const std::string& FileLabel(const std::string& path) {
    auto it = Labels().find(path);
    if (it != Labels().end()) return it->second;
    const std::string file = Resources::Locate(path);
    const auto dot = file.find_last_of('.');
    const auto slash = file.find_last_of('/');
    // A dot before the last slash belongs to a folder name: in "a.b/c" it is no extension, and the
    // label is then the plain path.
    const bool named = !file.empty() && dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return Labels()[path] = named ? path + file.substr(dot) : path;
}

// Builds one node and what lies below it. False means a fault that has been reported; true with a
// null out means the node's feature is switched off. Out is set as soon as the object exists, even
// if a later step fails, and Build needs that to destroy a half-built root.
bool BuildNode(const nlohmann::json& node, GameObject* parent, TemplateContext& ctx, std::vector<Pending>& pending,
               GameObject*& out, const std::string& where, const NodeSource& source) {
    if (!node.is_object()) {
        ctx.Error(where + " is not an object");
        return false;
    }
    if (node.contains("feature") && !node["feature"].is_string()) {
        ctx.Error("\"feature\" of " + where + " is not a text");
        return false;
    }
    if (!HasFeatureOf(node)) {
        out = nullptr;
        return true;
    }
    if (node.contains("template")) {
        // A sub-template built in place: its root's members are overridden by this node's own.
        static int includeDepth = 0;
        if (!node["template"].is_string()) {
            ctx.Error("\"template\" of " + where + " is not a text");
            return false;
        }
        const std::string included = node["template"].get<std::string>();
        // Stops a template that includes itself, directly or through others: sixteen includes may
        // be open at once and the next one is refused.
        if (includeDepth >= 16) {
            ctx.Error("sub-templates nested too deep at '" + included + "'");
            return false;
        }
        const nlohmann::json* base = Templates::Load(included);
        if (!base || !base->is_object()) {
            ctx.Error("sub-template '" + included + "' of " + where + " could not be read");
            return false;
        }
        // Works on a copy, since the cached template is shared by later builds and must not
        // change.
        nlohmann::json merged = *base;
        NodeSource mergedSource{{FileLabel(included), ""}, {}};
        for (const auto& [key, value] : node.items()) {
            if (key == "template") continue;
            // Members are replaced whole, not merged in depth. A base with name "Button" and layer
            // 3, included by a node that names itself "Ok", gives "Ok" on layer 3, while a
            // "children" list here replaces the base's entire list.
            merged[key] = value;
            // Asking the source, instead of taking its self, keeps the right file when this node
            // is itself the result of an include.
            mergedSource.origins[key] = source.NodeOf(key);
        }
        ++includeDepth;
        // The merged node goes through all the checks again, so a "feature" or "template" that
        // comes from the base is handled as well.
        const bool ok = BuildNode(merged, parent, ctx, pending, out, where + " ('" + included + "')", mergedSource);
        --includeDepth;
        return ok;
    }
    MemberReader members(node, ctx, source.self);
    for (const auto& [key, origin] : source.origins) members.SetOrigin(key, origin);
    // The feature was tested above; this read only marks the member as known, so that Finish does
    // not report it.
    members.Get("feature");
    std::string name = "GameObject";
    members.Read("name", name);
    GameObject& object = GameObject::Create(name, parent);
    out = &object;
    members.Read("tag", object.tag);
    members.Read("layer", object.layer);
    if (members.Has("position")) {
        Vector3 position;
        members.Read("position", position);
        object.transform().localPosition = position;
    }
    if (members.Has("scale")) {
        Vector3 scale = Vector3::One();
        members.Read("scale", scale);
        object.transform().localScale = scale;
    }
    // A single number turns the object about z, so 90 becomes (0, 0, 90). Other values go through
    // the vector read, which reports a wrong type.
    if (const nlohmann::json* r = members.Get("rotation")) {
        if (r->is_number()) {
            object.transform().localEulerAngles = Vector3{0, 0, r->get<float>()};
        } else {
            Vector3 euler;
            members.Read("rotation", euler);
            object.transform().localEulerAngles = euler;
        }
    }
    bool active = true;
    if (members.Read("active", active)) object.SetActive(active);
    const nlohmann::json* comps = members.Get("components");
    const nlohmann::json* children = members.Get("children");
    // Reporting now puts this node's unknown members ahead of the warnings from its components and
    // children.
    members.Finish();

    if (comps) {
        if (!comps->is_array()) {
            ctx.Error("\"components\" of '" + name + "' is not an array");
            return false;
        }
        // An included node may have its components in either file, so the list's location comes
        // from the origin of that member.
        const TemplateLocation compsAt = source.NodeOf("components").Member("components");
        for (const auto& props : *comps) {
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
            // An exception from a factory becomes an error naming the component type and the
            // object, which tells more than the general handler in Build.
            try {
                // The location uses the type name, not the position in the list, so reports read
                // "/components/UILabel/...".
                MemberReader reader(props, ctx, compsAt.Member(type));
                reader.Get("type");
                component = it->second(object, reader, ctx);
                reader.Finish();
            } catch (const std::exception& e) {
                ctx.Error("component '" + type + "' on '" + name + "': " + e.what());
                return false;
            }
            // A factory may return no component; nothing is attached then and the build goes on.
            if (component) pending.push_back({&object, std::move(component)});
        }
    }
    if (children) {
        if (!children->is_array()) {
            ctx.Error("\"children\" of '" + name + "' is not an array");
            return false;
        }
        const TemplateLocation childrenAt = source.NodeOf("children").Member("children");
        for (std::size_t i = 0; i < children->size(); ++i) {
            GameObject* child = nullptr;
            // The child pointer is not used afterwards: the object was created under its parent,
            // and a child left out by its feature stays null without being a fault.
            if (!BuildNode((*children)[i], &object, ctx, pending, child, "child " + std::to_string(i) + " of '" + name + "'",
                           NodeSource{childrenAt.Index(i), {}})) {
                return false;
            }
        }
    }
    return true;
}

// Pointers to the TemplateWarnings objects now alive. Each adds itself on construction and removes
// itself on destruction, so none is left dangling.
std::vector<TemplateWarnings*>& Collectors() {
    static std::vector<TemplateWarnings*> collectors;
    return collectors;
}

// Warning lines already written this process: a pooled template built ten times says it once.
std::set<std::string>& Logged() {
    static std::set<std::string> logged;
    return logged;
}

}  // namespace

GameObject* TemplateContext::Find(const std::string& name) const { return FindDepthFirst(root_, name); }

void TemplateContext::Error(const std::string& problem) const { Log::Error("template '" + path_ + "': " + problem); }

// Filters repeats at two levels: within one context a text counts once, and within the process it
// is logged once. Collectors sit between the two, so they still receive a warning that an earlier
// build has already logged.
void TemplateContext::Warn(const TemplateLocation& where, const std::string& problem) {
    TemplateWarning warning{where, problem};
    const std::string text = warning.ToString();
    for (const auto& seen : warned_) {
        if (seen == text) return;
    }
    warned_.push_back(text);
    for (TemplateWarnings* collector : Collectors()) collector->list_.push_back(warning);
    // The set is empty at the first warning and at the first one after a clear, so the hook is
    // added then and not for each warning.
    if (Logged().empty()) ResetRegistry::Add([] { Logged().clear(); });
    if (Logged().insert(text).second) Log::Warning("template " + text);
}

TemplateWarnings::TemplateWarnings() { Collectors().push_back(this); }

TemplateWarnings::~TemplateWarnings() { std::erase(Collectors(), this); }

void Templates::SetFeatures(std::optional<std::vector<std::string>> features) { Features() = std::move(features); }

// Registering a type name again replaces its factory.
void Templates::Register(const std::string& type, Factory factory) { Factories()[type] = std::move(factory); }

bool Templates::IsRegistered(const std::string& type) {
    EnsureBuiltins();
    return Factories().count(type) > 0;
}

// The result belongs to the cache and holds until ClearCache. A failure is cached as well, so a
// file corrected on disk is not read again before then.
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
        } catch (const nlohmann::json::exception& e) {
            // Not only syntax: a number past the double range (1e999) fails the parse too.
            Log::Error("template '" + path + "': not valid JSON (" + e.what() + ")");
        }
    }
    const nlohmann::json* result = parsed.get();
    Cache()[path] = std::move(parsed);
    return result;
}

// Forgetting the logged lines lets a warning appear again after a reload. Registered factories and
// the feature list stay.
void Templates::ClearCache() {
    Cache().clear();
    Labels().clear();
    Logged().clear();
}

GameObject* Templates::Build(const nlohmann::json& json, const std::string& path, const std::string& file, GameObject* parent) {
    EnsureBuiltins();
    TemplateContext ctx;
    ctx.path_ = path;
    std::vector<Pending> pending;
    GameObject* root = nullptr;
    // The root must exist before the children are built so that Find works in loaders.
    const auto build = [&] {
        if (!json.is_object()) {
            ctx.Error("the root is not an object");
            return false;
        }
        // The root is built without its children so that root_ can be set before any of their
        // loaders call Find.
        nlohmann::json shell = json;
        shell.erase("children");
        if (!BuildNode(shell, parent, ctx, pending, root, "the root", NodeSource{{file, ""}, {}})) return false;
        // Counts as success, so the caller gets null with no error logged.
        if (!root) return true;  // a feature the game does not have
        ctx.root_ = root;
        if (json.contains("children")) {
            if (!json["children"].is_array()) {
                ctx.Error("\"children\" of the root is not an array");
                return false;
            }
            const TemplateLocation childrenAt{file, "/children"};
            for (std::size_t i = 0; i < json["children"].size(); ++i) {
                GameObject* child = nullptr;
                if (!BuildNode(json["children"][i], root, ctx, pending, child, "child " + std::to_string(i) + " of the root",
                               NodeSource{childrenAt.Index(i), {}})) {
                    return false;
                }
            }
        }
        // References between objects resolve once the whole tree exists.
        for (auto& fn : ctx.deferred_) fn();
        // The components are still in the pending list at this point, so a deferred function can
        // find objects by name before anything is attached to them.
        return true;
    };
    bool ok = false;
    try {
        ok = build();
    } catch (const std::exception& e) {
        // Whatever a loader or a lookup throws (a mistyped value read by hand, a number out of
        // range) fails this template alone, like any other fault of its file.
        ctx.Error(std::string("could not be built (") + e.what() + ")");
    }
    if (!ok) {
        // Nothing half-built stays in the scene; the components never woke.
        pending.clear();
        if (root) GameObject::Destroy(*root);
        return nullptr;
    }
    // Every component of the tree is attached before the first of them wakes, so a creation hook
    // finds the components of the objects below it.
    World::Current().BeginAwakeBatch();
    for (auto& p : pending) p.object->AddExisting(std::move(p.component));
    World::Current().EndAwakeBatch();
    return root;
}

GameObject* Templates::Instantiate(const std::string& path, GameObject* parent) {
    const nlohmann::json* json = Load(path);
    // Load has already logged the reason.
    if (!json) return nullptr;
    return Build(*json, path, FileLabel(path), parent);
}

// For JSON that does not come from the cache; the path only serves as the name in reports.
GameObject* Templates::InstantiateJson(const nlohmann::json& json, const std::string& path, GameObject* parent) {
    return Build(json, path, path, parent);
}

namespace tmpl {

void Read(const nlohmann::json& j, const char* key, int& out) {
    if (!j.is_object()) return;
    if (auto it = j.find(key); it != j.end()) {
        if (auto value = IntegerFromJson<int>(*it)) out = *value;
    }
}
void Read(const nlohmann::json& j, const char* key, float& out) {
    // contains is false for a missing key and for anything but an object. The test must come
    // first, because indexing a const json with a missing key is undefined behaviour.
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
// Missing or non-numeric parts come from the fallback one by one: [2, 3] with fallback (1, 1, 1)
// gives (2, 3, 1). Fewer than two elements return the whole fallback.
Vector3 ToVector3(const nlohmann::json& v, const Vector3& fallback) {
    if (!v.is_array() || v.size() < 2) return fallback;
    auto at = [&](std::size_t i, float d) { return i < v.size() && v[i].is_number() ? v[i].get<float>() : d; };
    return {at(0, fallback.x), at(1, fallback.y), at(2, fallback.z)};
}
void Read(const nlohmann::json& j, const char* key, Vector3& out) {
    // The current value is the fallback, so a two-element array leaves z as it was.
    if (j.contains(key)) out = ToVector3(j[key], out);
}
void Read(const nlohmann::json& j, const char* key, Color& out) {
    if (!j.contains(key)) return;
    const auto& v = j[key];
    if (v.is_string()) {
        if (auto c = Color::FromHex(v.get<std::string>())) out = *c;
    } else if (v.is_array() && v.size() >= 3) {
        auto at = [&](std::size_t i, float d) { return i < v.size() && v[i].is_number() ? v[i].get<float>() : d; };
        // Unlike the vector read, absent parts become 1 and not the current value, so [1, 0, 0] is
        // opaque red whatever the alpha was before.
        out = {at(0, 1), at(1, 1), at(2, 1), at(3, 1)};
    }
}

}  // namespace tmpl
}  // namespace engine
