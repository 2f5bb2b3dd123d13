#include "game/features/Feature.h"

#include "game/ui/manager/UIResourceDefine.h"

#include <algorithm>

namespace {

struct Installed {
    std::vector<std::string> names;
    std::vector<std::function<std::unique_ptr<BotSkill>()>> skills;
};

Installed& Current() {
    static Installed installed;
    return installed;
}

}  // namespace

void FeatureRegistrar::AddWindow(WindowID id, std::string path) { UIResourceDefine::Register(id, std::move(path)); }

void FeatureRegistrar::AddSkill(std::function<std::unique_ptr<BotSkill>()> make) { Current().skills.push_back(std::move(make)); }

void Features::Install(std::span<const Feature> features) {
    Installed& current = Current();
    current = {};
    UIResourceDefine::ClearRegistered();
    for (const Feature& feature : features) {
        current.names.emplace_back(feature.name);
        FeatureRegistrar registrar;
        feature.registration(registrar);
    }
    engine::Templates::SetFeatures(current.names);
}

bool Features::Has(std::string_view name) {
    const auto& names = Current().names;
    return std::find(names.begin(), names.end(), name) != names.end();
}

const std::vector<std::string>& Features::Names() { return Current().names; }

std::vector<std::unique_ptr<BotSkill>> Features::MakeSkills() {
    std::vector<std::unique_ptr<BotSkill>> skills;
    for (const auto& make : Current().skills) skills.push_back(make());
    return skills;
}
