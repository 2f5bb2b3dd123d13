#pragma once
// Templates: object trees described in JSON under resources/ (Windows/, SubItems/,
// AinmationPrefab/), built by a component factory. Every component is configured from its JSON
// before any component of the new tree wakes, so a creation hook sees its settings and the
// whole tree.
//
//   { "name": "LoadingView", "active": true, "tag": "Untagged", "layer": 5,
//     "position": [0, 0], "scale": [1, 1], "rotation": 0,
//     "components": [ { "type": "UIPanel", "depth": 10 }, { "type": "UISprite", "spriteName": "Bg" } ],
//     "children": [ ... ] }
//
// A child written { "template": "SubItems/QuickBuyBtn", "position": [0, -800] } builds that file
// in place; the child's other members replace those of the file's root.
//
// A node written { "feature": "invest", ... } belongs to that feature of the game: it is built
// only while the game has the feature (SetFeatures), so a game without it loads the same files.
//
// A missing or malformed template gives one error line naming the file and the problem, and
// Instantiate returns none.
//
// Loaders read their members through a MemberReader (MemberReader.h), so a member no reader knows
// and a value of the wrong type give one warning each, naming the file and the JSON path; the
// rest of the tree is built as if the member were not there.
#include "engine/core/GameObject.h"
#include "engine/core/Vector3.h"
#include "engine/ui/Color.h"
#include "engine/ui/MemberReader.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// A member a template's readers did not take: unknown, or of the wrong type.
struct TemplateWarning {
    TemplateLocation where;
    std::string problem;
    // "Windows/SettingView.json: /children/2/components/UILabel/widht: unknown member"
    std::string ToString() const { return where.ToString() + ": " + problem; }
};

// Collects the warnings of every template built while it lives (tests, content tools). Each
// build reports a warning once however often a sub-template repeats it; the log says it once a
// process.
class TemplateWarnings {
public:
    TemplateWarnings();
    ~TemplateWarnings();
    TemplateWarnings(const TemplateWarnings&) = delete;
    TemplateWarnings& operator=(const TemplateWarnings&) = delete;

    const std::vector<TemplateWarning>& list() const { return list_; }
    std::size_t size() const { return list_.size(); }
    void Clear() { list_.clear(); }

private:
    friend class TemplateContext;
    std::vector<TemplateWarning> list_;
};

// What a component loader may do while the tree is being built.
class TemplateContext {
public:
    // The template's resource path, for error lines.
    const std::string& path() const { return path_; }
    // Runs `fn` once the whole tree exists (to resolve references to other objects by name).
    void Defer(std::function<void()> fn) { deferred_.push_back(std::move(fn)); }
    // First object of the new tree with this name (depth first), or none.
    GameObject* Find(const std::string& name) const;
    GameObject* root() const { return root_; }
    // Reports a problem with this template (one line, naming the file).
    void Error(const std::string& problem) const;
    // Reports a member the readers did not take (once per build, one warning line).
    void Warn(const TemplateLocation& where, const std::string& problem);

private:
    friend class Templates;
    std::string path_;
    std::vector<std::string> warned_;
    GameObject* root_ = nullptr;
    std::vector<std::function<void()>> deferred_;
};

class Templates {
public:
    // Makes a configured component for `object` from its members (not attached yet). The
    // component's "type" is known already; any other member the factory does not read is reported.
    using Factory = std::function<std::unique_ptr<Component>(GameObject& object, MemberReader& props, TemplateContext& ctx)>;

    static void Register(const std::string& type, Factory factory);
    // Registers a type whose loader fills a default-constructed T.
    template <typename T>
    static void Register(const std::string& type, std::function<void(T&, MemberReader&, TemplateContext&)> load) {
        Register(type, [load](GameObject&, MemberReader& props, TemplateContext& ctx) -> std::unique_ptr<Component> {
            auto component = std::make_unique<T>();
            if (load) load(*component, props, ctx);
            return component;
        });
    }
    // A type with no members: whatever its JSON holds besides "type" is reported.
    template <typename T>
    static void Register(const std::string& type, std::nullptr_t) {
        Register<T>(type, std::function<void(T&, MemberReader&, TemplateContext&)>());
    }
    // A loader that reads the raw JSON itself: its members are taken as known, unchecked.
    template <typename T>
    static void Register(const std::string& type, std::function<void(T&, const nlohmann::json&, TemplateContext&)> load) {
        using Checked = std::function<void(T&, MemberReader&, TemplateContext&)>;
        Register<T>(type, Checked([load](T& component, MemberReader& props, TemplateContext& ctx) {
                        props.KnowAll();
                        if (load) load(component, props.json(), ctx);
                    }));
    }
    static bool IsRegistered(const std::string& type);
    // The features whose nodes are built; none (the default) builds every node.
    static void SetFeatures(std::optional<std::vector<std::string>> features);

    // Builds the template at `path` (no extension) under `parent` (nullptr: a scene root).
    static GameObject* Instantiate(const std::string& path, GameObject* parent = nullptr);
    // Builds a tree from JSON already in memory; `path` names it in error lines.
    static GameObject* InstantiateJson(const nlohmann::json& json, const std::string& path, GameObject* parent = nullptr);
    // Parses (and caches) a template file; none on error (logged).
    static const nlohmann::json* Load(const std::string& path);
    static void ClearCache();

private:
    // `path` names the template in error lines, `file` in warnings.
    static GameObject* Build(const nlohmann::json& json, const std::string& path, const std::string& file, GameObject* parent);
};

// Lenient reading of JSON outside a template build (clip files); a missing or mistyped member
// leaves `out` unchanged without a word. Component loaders read through MemberReader instead.
namespace tmpl {
void Read(const nlohmann::json& j, const char* key, int& out);
void Read(const nlohmann::json& j, const char* key, float& out);
void Read(const nlohmann::json& j, const char* key, double& out);
void Read(const nlohmann::json& j, const char* key, bool& out);
void Read(const nlohmann::json& j, const char* key, std::string& out);
void Read(const nlohmann::json& j, const char* key, Vector3& out);  // [x, y] or [x, y, z]
void Read(const nlohmann::json& j, const char* key, Color& out);    // "RRGGBB[AA]" or [r, g, b, a]
Vector3 ToVector3(const nlohmann::json& v, const Vector3& fallback = {});
}  // namespace tmpl

}  // namespace engine
