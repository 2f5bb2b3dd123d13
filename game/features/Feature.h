#pragma once
// A feature of the game is one folder under game/features/: its windows, its buttons and rows,
// and the bot's skill for it. The folder exposes one registration function that adds them all
// through a FeatureRegistrar; the boot walks the list of features (game/app/boot/FeatureList)
// and installs them. A feature left out of the list has no window in control, no node in the
// templates (nodes written { "feature": "<name>" }) and no skill in the bot; its rules and saved
// state in the domain layer stay as they are.
#include "engine/ui/MemberReader.h"
#include "engine/ui/Templates.h"
#include "game/core/windows/BaseWindowContextData.h"
#include "game/core/windows/WindowID.h"
#include "game/features/bot/BotSkill.h"
#include "game/ui/base/WindowBase.h"

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class FeatureRegistrar;

struct Feature {
    // The name templates use for the feature's nodes ("invest").
    const char* name;
    void (*registration)(FeatureRegistrar&);
};

class FeatureRegistrar {
public:
    // A window of the feature: its class under `typeName` for the templates (the root's "type"),
    // and the template `path` the window manager builds it from.
    template <typename W>
    void Window(WindowID id, const std::string& typeName, std::string path,
                std::function<void(W&, engine::MemberReader&, engine::TemplateContext&)> load = nullptr) {
        WindowBase::RegisterWindowType<W>(typeName, std::move(load));
        AddWindow(id, std::move(path));
    }
    // What the window `id` is shown with for a look at it (`--open`, the gallery, the layout
    // check) when it needs a context: a sample reward, a sample stay away.
    void Sample(WindowID id, std::function<std::shared_ptr<BaseWindowContextData>()> make);
    // The bot's skill for the feature; each bot gets a fresh one.
    template <typename S>
    void Skill() {
        AddSkill([] { return std::unique_ptr<BotSkill>(std::make_unique<S>()); });
    }
    // A component type of the feature's buttons and rows, as engine::Templates::Register takes it.
    template <typename T, typename Load>
    void Component(const std::string& type, Load&& load) {
        engine::Templates::Register<T>(type, std::forward<Load>(load));
        AddType(type);
    }
    void Component(const std::string& type, engine::Templates::Factory factory) {
        engine::Templates::Register(type, std::move(factory));
        AddType(type);
    }

private:
    friend class Features;
    explicit FeatureRegistrar(std::string feature) : feature_(std::move(feature)) {}
    void AddWindow(WindowID id, std::string path);
    void AddType(const std::string& type);
    void AddSkill(std::function<std::unique_ptr<BotSkill>()> make);
    std::string feature_;
};

class Features {
public:
    // Makes `features` the game's, in this order (the bot asks their skills in it), replacing
    // those installed before. Before the first scene loads: window managers read the table once.
    static void Install(std::span<const Feature> features);
    static bool Has(std::string_view name);
    // The names of the installed features, in order.
    static const std::vector<std::string>& Names();
    // What the installed feature `name` registered: its windows, and the component types of its
    // buttons and rows (a window's class is known by its window).
    static std::vector<WindowID> WindowsOf(std::string_view name);
    static std::vector<std::string> ComponentsOf(std::string_view name);
    // The sample context an installed feature gave for `id`, or none.
    static std::shared_ptr<BaseWindowContextData> SampleOf(WindowID id);
    // A fresh skill of every installed feature that has one, in feature order.
    static std::vector<std::unique_ptr<BotSkill>> MakeSkills();
};
