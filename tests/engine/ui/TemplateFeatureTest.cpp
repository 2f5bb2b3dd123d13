// Nodes that name a feature of the game are built only while the game has it: the same files
// load for a game that leaves a feature out, with nothing of the feature in the tree.
#include "TempDir.h"
#include "TestWorld.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Templates.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

using engine::GameObject;
using engine::Templates;
using nlohmann::json;

namespace {

// Holds no data. It gives the templates below a component type of the test's own to name,
// registered without a loader.
struct FeatureSlot : engine::Component {};

class TemplateFeatureTest : public ::testing::Test {
protected:
    // The resources path and both caches are shared by the whole process. The old path is saved
    // before the switch, and the caches are emptied after it so that nothing loaded under the old
    // path answers for a file of the temporary folder.
    void SetUp() override {
        Templates::Register<FeatureSlot>("FeatureSlot", nullptr);
        saved_ = engine::Application::resourcesPath();
        engine::Application::SetResourcesPath(files_.path());
        ClearFeatureCaches();
        // A button of the wheel, brought in from a file as the main view does.
        WriteFile("SubItems/Wheel", R"({ "name": "WheelFile", "components": [ { "type": "FeatureSlot" } ],
                                       "children": [ { "name": "WheelLabel" } ] })");
    }
    // Passing nullopt returns to the state in which no feature set was given, so a later test does
    // not inherit a restricted one. The path goes back before the caches are emptied, as in SetUp.
    void TearDown() override {
        Templates::SetFeatures(std::nullopt);
        engine::Application::SetResourcesPath(saved_);
        ClearFeatureCaches();
    }
    static void ClearFeatureCaches() {
        engine::Resources::ClearCache();
        Templates::ClearCache();
    }
    // Takes a resource name without its extension: "SubItems/Wheel" becomes SubItems/Wheel.json
    // under the temporary folder. The folders are made first because a stream does not create
    // them, and the unnamed stream closes the file before the method returns.
    void WriteFile(const std::string& path, const std::string& text) {
        const std::filesystem::path file = std::filesystem::path(files_.path()) / (path + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

    testing_support::TestWorld world;
    testing_support::TempDir files_;
    std::string saved_;
};

// "Always" names no feature and is the control. The last node takes its content from the file but
// gives a name of its own, so the test looks for "WheelBtn", not "WheelFile".
const char* const kScreen = R"({ "name": "Screen", "children": [
    { "name": "Always" },
    { "name": "ShopBtn", "feature": "shop", "components": [ { "type": "FeatureSlot" } ], "children": [ { "name": "ShopLabel" } ] },
    { "feature": "wheel", "template": "SubItems/Wheel", "name": "WheelBtn" }
] })";

TEST_F(TemplateFeatureTest, ANodeOfAFeatureIsBuiltOnlyWhileTheGameHasIt) {
    struct Case {
        const char* what;
        std::optional<std::vector<std::string>> features;
        bool shop, wheel;
    };
    // An absent set and an empty one are opposites: nullopt builds everything, an empty list
    // builds no node that names a feature. "tasks" is a feature no node here asks for, and having
    // it must do no harm.
    const Case cases[] = {
        {"no feature set given: everything", std::nullopt, true, true},
        {"both features", std::vector<std::string>{"shop", "wheel"}, true, true},
        {"the shop left out", std::vector<std::string>{"wheel"}, false, true},
        {"the wheel left out", std::vector<std::string>{"shop", "tasks"}, true, false},
        {"no features", std::vector<std::string>{}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Templates::SetFeatures(c.features);
        engine::TemplateWarnings warnings;
        world.log().Clear();
        GameObject* root = Templates::InstantiateJson(json::parse(kScreen), "Windows/Screen");
        ASSERT_NE(root, nullptr);
        EXPECT_NE(root->FindInChildren("Always"), nullptr);
        EXPECT_EQ(root->FindInChildren("ShopBtn") != nullptr, c.shop);
        // The children of a left-out node must go with it, not move up to the screen.
        EXPECT_EQ(root->FindInChildren("ShopLabel") != nullptr, c.shop);
        EXPECT_EQ(root->FindInChildren("WheelBtn") != nullptr, c.wheel);
        EXPECT_EQ(root->FindInChildren("WheelLabel") != nullptr, c.wheel);
        EXPECT_EQ(world.log().ErrorCount(), 0u);
        EXPECT_EQ(warnings.size(), 0u) << "\"feature\" is a member every node may have";
        GameObject::Destroy(*root);
        world.Step(1);
    }
}

TEST_F(TemplateFeatureTest, AWholeTemplateOfAnAbsentFeatureBuildsNothingAndAMistypedNameIsAnError) {
    Templates::SetFeatures(std::vector<std::string>{"shop"});
    world.log().Clear();
    // Null is the answer both here and for the faulty template below, so the log tells them apart:
    // an absent feature is a normal outcome and logs no error.
    EXPECT_EQ(Templates::InstantiateJson(json::parse(R"({ "name": "WheelView", "feature": "wheel" })"), "Windows/WheelView"), nullptr);
    EXPECT_EQ(world.log().ErrorCount(), 0u);

    // The wrong type sits on a child, yet the whole tree is refused, root included.
    EXPECT_EQ(Templates::InstantiateJson(json::parse(R"({ "name": "Bad", "children": [ { "name": "B", "feature": 3 } ] })"),
                                         "Windows/Bad"),
              nullptr);
    EXPECT_EQ(world.log().Count("template 'Windows/Bad'"), 1u);
    world.Step(1);
    EXPECT_EQ(GameObject::Find("Bad"), nullptr);
}

}  // namespace
