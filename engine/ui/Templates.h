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
// A missing or malformed template gives one error line naming the file and the problem, and
// Instantiate returns none.
#include "engine/core/GameObject.h"
#include "engine/core/Vector3.h"
#include "engine/ui/Color.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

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

private:
    friend class Templates;
    std::string path_;
    GameObject* root_ = nullptr;
    std::vector<std::function<void()>> deferred_;
};

class Templates {
public:
    // Makes a configured component for `object` from its JSON (not attached yet).
    using Factory = std::function<std::unique_ptr<Component>(GameObject& object, const nlohmann::json& props, TemplateContext& ctx)>;

    static void Register(const std::string& type, Factory factory);
    // Registers a type whose loader fills a default-constructed T.
    template <typename T>
    static void Register(const std::string& type, std::function<void(T&, const nlohmann::json&, TemplateContext&)> load) {
        Register(type, [load](GameObject&, const nlohmann::json& props, TemplateContext& ctx) -> std::unique_ptr<Component> {
            auto component = std::make_unique<T>();
            if (load) load(*component, props, ctx);
            return component;
        });
    }
    static bool IsRegistered(const std::string& type);

    // Builds the template at `path` (no extension) under `parent` (nullptr: a scene root).
    static GameObject* Instantiate(const std::string& path, GameObject* parent = nullptr);
    // Builds a tree from JSON already in memory; `path` names it in error lines.
    static GameObject* InstantiateJson(const nlohmann::json& json, const std::string& path, GameObject* parent = nullptr);
    // Parses (and caches) a template file; none on error (logged).
    static const nlohmann::json* Load(const std::string& path);
    static void ClearCache();
};

// Reading helpers for loaders; a missing member leaves `out` unchanged.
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
