// A template that cannot be built, for whatever reason (bad syntax, a number no double holds, a
// loader that throws, a lookup that throws once the tree exists), gives one error line naming
// its file, no tree, and nothing half-built left in the scene.
#include "TempDir.h"
#include "TestWorld.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/ui/Templates.h"
#include "engine/ui/UISprite.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

using engine::GameObject;
using engine::Templates;
using nlohmann::json;

namespace {

// Reads its member by hand, as raw loaders do: a number where a text belongs throws.
struct RawTitle : engine::Component {
    std::string title;
};

// Resolves a reference once the tree exists, and throws when the reference is missing.
struct Lookup : engine::Component {};

class TemplateFailureTest : public ::testing::Test {
protected:
    void SetUp() override {
        Templates::Register<RawTitle>("RawTitle", std::function<void(RawTitle&, const json&, engine::TemplateContext&)>(
                                                      [](RawTitle& c, const json& j, engine::TemplateContext&) {
                                                          c.title = j.at("title").get<std::string>();
                                                      }));
        Templates::Register<Lookup>("Lookup", [](Lookup&, engine::MemberReader& p, engine::TemplateContext& ctx) {
            std::string target;
            p.Read("target", target);
            ctx.Defer([&ctx, target] {
                if (!ctx.Find(target)) throw std::runtime_error("no object named " + target);
            });
        });
        saved_ = engine::Application::resourcesPath();
        engine::Application::SetResourcesPath(files_.path());
        ClearCaches();
    }
    void TearDown() override {
        engine::Application::SetResourcesPath(saved_);
        ClearCaches();
    }
    static void ClearCaches() {
        engine::Resources::ClearCache();
        Templates::ClearCache();
    }
    void Write(const std::string& path, const std::string& text) {
        const std::filesystem::path file = std::filesystem::path(files_.path()) / (path + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    static std::size_t ObjectsNamed(const std::string& name) {
        std::size_t n = 0;
        for (const auto& root : engine::World::Current().roots()) n += root->name == name ? 1 : 0;
        return n;
    }

    testing_support::TestWorld world;
    testing_support::TempDir files_;
    std::string saved_;
};


TEST_F(TemplateFailureTest, EveryFailureIsOneErrorNamingTheFileAndLeavesNoTree) {
    // Before, the number past the double range and the throwing reference escaped as exceptions
    // whose text named no file, and the reference left its half-built tree in the scene.
    struct Case {
        const char* what;
        std::string text;
    };
    const Case cases[] = {
        {"not JSON", R"({ "name": "Broken", )"},
        {"the root not an object", "[1, 2]"},
        {"a number past the double range", R"({ "name": "Broken", "layer": 1e999 })"},
        {"a sub-template with such a number",
         R"({ "name": "Broken", "children": [ { "name": "Kept" }, { "template": "SubItems/Huge" } ] })"},
        {"a loader that throws",
         R"({ "name": "Broken", "children": [ { "name": "Kept" }, { "name": "T", "components": [ { "type": "RawTitle", "title": 5 } ] } ] })"},
        {"a reference that throws once the tree exists",
         R"({ "name": "Broken", "children": [ { "name": "Kept", "components": [ { "type": "Lookup", "target": "Nowhere" } ] } ] })"},
    };
    Write("SubItems/Huge", R"({ "name": "Huge", "scale": [1e999, 1] })");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClearCaches();
        Write("Windows/Broken", c.text);
        world.log().Clear();
        GameObject* root = nullptr;
        EXPECT_NO_THROW(root = Templates::Instantiate("Windows/Broken"));
        EXPECT_EQ(root, nullptr);
        EXPECT_EQ(world.log().Count("template 'Windows/Broken'"), 1u);
        world.Step(1);
        EXPECT_EQ(ObjectsNamed("Broken"), 0u);
        EXPECT_EQ(GameObject::Find("Kept"), nullptr);
    }
}

TEST_F(TemplateFailureTest, NumbersNoMemberHoldsAreWarningsAndTheRestIsBuilt) {
    engine::TemplateWarnings warnings;
    GameObject* root = Templates::InstantiateJson(
        json::parse(R"({ "name": 5, "layer": 1e10, "components": [ { "type": "UISprite", "width": -3e9, "height": 40 } ] })"),
        "Windows/Numbers");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->name, "GameObject");
    EXPECT_EQ(root->layer, 0);
    EXPECT_EQ(root->GetComponent<engine::UISprite>()->height, 40);
    std::vector<std::string> got;
    for (const auto& w : warnings.list()) got.push_back(w.ToString());
    const std::vector<std::string> expected = {
        "Windows/Numbers: /name: expected a text, found 5",
        "Windows/Numbers: /layer: out of range: 10000000000.0 (expected an integer from -2147483648 to 2147483647)",
        "Windows/Numbers: /components/UISprite/width: out of range: -3000000000.0 (expected an integer from -2147483648 to 2147483647)",
    };
    EXPECT_EQ(got, expected);
    GameObject::Destroy(*root);
}

}  // namespace
