// Every template shipped under resources/ builds in the booted game with every member taken: no
// member a reader does not know (a misspelt name never applies) and no value of the wrong type.
#include "TestWorld.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Templates.h"
#include "engine/ui/anim/AnimationClip.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Shipped {
    std::vector<std::string> templates;  // resource paths without extension
    std::vector<std::string> clips;
};

// A template is a JSON object naming components, children or a sub-template; an animation clip
// names tracks. Anything else under a template folder is listed as neither.
Shipped FindShipped(std::vector<std::string>& neither) {
    Shipped shipped;
    const fs::path root = engine::Application::resourcesPath();
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
        std::string path = fs::relative(entry.path(), root).replace_extension().generic_string();
        const std::string folder = path.substr(0, path.find('/'));
        const bool templateFolder = folder == "Windows" || folder == "SubItems" || folder == "AinmationPrefab";
        if (json.is_object() && (json.contains("components") || json.contains("children") || json.contains("template"))) {
            shipped.templates.push_back(path);
        } else if (json.is_object() && json.contains("tracks")) {
            shipped.clips.push_back(path);
        } else if (templateFolder) {
            neither.push_back(path);
        }
    }
    std::sort(shipped.templates.begin(), shipped.templates.end());
    return shipped;
}

std::string Listed(const engine::TemplateWarnings& warnings) {
    std::string text;
    for (const auto& warning : warnings.list()) text += "\n  " + warning.ToString();
    return text;
}

TEST(ShippedTemplatesTest, EveryShippedTemplateBuildsWithEveryMemberKnown) {
    engine::TemplateWarnings warnings;
    // Booting builds what the game builds by itself (the first windows, the pools, the plates).
    testing_support::TestWorld world = testing_support::TestWorld::Booted();
    world.Step(3);

    std::vector<std::string> neither;
    const Shipped shipped = FindShipped(neither);
    EXPECT_TRUE(neither.empty()) << "not a template nor a clip: " << neither.front();
    ASSERT_GE(shipped.templates.size(), 20u);
    for (const std::string& path : shipped.templates) {
        engine::GameObject* built = engine::Templates::Instantiate(path);
        EXPECT_NE(built, nullptr) << path;
        world.Step(1);
        if (built) engine::GameObject::Destroy(*built);
        world.Step(1);
    }
    for (const std::string& path : shipped.clips) EXPECT_NE(engine::AnimationClip::Load(path), nullptr) << path;
    EXPECT_EQ(warnings.size(), 0u) << "template members no reader takes:" << Listed(warnings);
}

}  // namespace
