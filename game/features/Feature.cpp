/*
 * Holds one table of the installed features and what each of them registered. Install empties it,
 * then runs each registration function with a registrar that files windows and component types
 * under the feature's name, and samples and skills in shared collections. The queries read the
 * same table, so before Install they find nothing.
 */
#include "game/features/Feature.h"

#include "game/ui/manager/UIResourceDefine.h"

#include <algorithm>
#include <map>

namespace {

// The std::less<> maps can be searched with a string_view without building a string. Skills carry
// no feature name; their order is the order of registration.
struct Installed {
    std::vector<std::string> names;
    std::map<std::string, std::vector<WindowID>, std::less<>> windows;
    std::map<std::string, std::vector<std::string>, std::less<>> types;
    std::map<WindowID, std::function<std::shared_ptr<BaseWindowContextData>()>> samples;
    std::vector<std::function<std::unique_ptr<BotSkill>()>> skills;
};

Installed& Current() {
    static Installed installed;
    return installed;
}

}  // namespace

// The path goes to UIResourceDefine; the table keeps just the id, under the feature's name.
void FeatureRegistrar::AddWindow(WindowID id, std::string path) {
    UIResourceDefine::Register(id, std::move(path));
    Current().windows[feature_].push_back(id);
}

// A second sample for the same id replaces the first.
void FeatureRegistrar::Sample(WindowID id, std::function<std::shared_ptr<BaseWindowContextData>()> make) {
    Current().samples[id] = std::move(make);
}

void FeatureRegistrar::AddType(const std::string& type) { Current().types[feature_].push_back(type); }

void FeatureRegistrar::AddSkill(std::function<std::unique_ptr<BotSkill>()> make) { Current().skills.push_back(std::move(make)); }

void Features::Install(std::span<const Feature> features) {
    Installed& current = Current();
    // Both stores are emptied together, or windows of a feature no longer in the list would stay
    // registered.
    current = {};
    UIResourceDefine::ClearRegistered();
    for (const Feature& feature : features) {
        current.names.emplace_back(feature.name);
        // The registrar lives for one pass of the loop, so a registration function must not keep
        // the reference.
        FeatureRegistrar registrar(feature.name);
        feature.registration(registrar);
    }
    engine::Templates::SetFeatures(current.names);
}

bool Features::Has(std::string_view name) {
    const auto& names = Current().names;
    return std::find(names.begin(), names.end(), name) != names.end();
}

const std::vector<std::string>& Features::Names() { return Current().names; }

// Uses find rather than operator[], so asking for an unknown name gives an empty list and adds no
// entry.
std::vector<WindowID> Features::WindowsOf(std::string_view name) {
    auto it = Current().windows.find(name);
    return it == Current().windows.end() ? std::vector<WindowID>{} : it->second;
}

std::vector<std::string> Features::ComponentsOf(std::string_view name) {
    auto it = Current().types.find(name);
    return it == Current().types.end() ? std::vector<std::string>{} : it->second;
}

std::shared_ptr<BaseWindowContextData> Features::SampleOf(WindowID id) {
    auto it = Current().samples.find(id);
    // An empty maker counts as no sample, since calling an empty std::function throws.
    return it == Current().samples.end() || !it->second ? nullptr : it->second();
}

// Runs the makers anew at each call and hands the skills to the caller, so two bots share none.
std::vector<std::unique_ptr<BotSkill>> Features::MakeSkills() {
    std::vector<std::unique_ptr<BotSkill>> skills;
    for (const auto& make : Current().skills) skills.push_back(make());
    return skills;
}
