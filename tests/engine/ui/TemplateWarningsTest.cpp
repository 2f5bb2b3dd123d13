// A template member no reader takes (misspelt, or of the wrong type) gives one warning naming the
// file and the JSON path of the member, and the rest of the tree is built as without it.
#include "TempDir.h"
#include "TestWorld.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Templates.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using engine::GameObject;
using engine::Templates;
using nlohmann::json;

namespace {

// A loader with a list of entries, read the way game components read theirs.
struct WarnProbe : engine::Component {
    // This default stays in place when the template gives no readable count. The fixture writes 2,
    // so a count that was not read would show up as 0.
    int count = 0;
    std::vector<std::string> labels;
};

// The loader takes a MemberReader instead of the raw JSON, which is what makes its members
// checkable: those it asks for count as taken, and the others are reported. Every member of the
// fixture's probe must therefore be asked for here, or the clean build would already warn.
void RegisterWarnProbe() {
    Templates::Register<WarnProbe>("WarnProbe", [](WarnProbe& probe, engine::MemberReader& p, engine::TemplateContext&) {
        p.Read("count", probe.count);
        // Get hands back the raw value and also marks the member as taken. Without this call
        // "entries" would be reported as unknown.
        const json* entries = p.Get("entries");
        // A missing member gives a null pointer, so the pointer is tested first, then the type,
        // and only then the size. A value that is no array leaves the list empty.
        for (std::size_t i = 0; entries && entries->is_array() && i < entries->size(); ++i) {
            // The element reader carries the path of its entry, so a misspelt member in the second
            // entry is reported under entries/1.
            engine::MemberReader entry = p.Element("entries", i);
            std::string label;
            entry.Read("label", label);
            // The label is pushed even when nothing could be read, so there is one item per entry.
            // An entry of 7 in second place gives {"a", ""}, not {"a"}.
            probe.labels.push_back(label);
        }
    });
}

// A window with a sprite, a label and a probe; every case spoils one member of it.
json Fixture() {
    // Each call parses a new tree, so a case may edit its own freely. The pointers in the cases
    // rely on this order of children: 0 is Bg, 1 is Probe, 2 is Title.
    return json::parse(R"({
      "name": "WarnView", "layer": 5, "position": [0, 10],
      "components": [ { "type": "UIPanel", "depth": 3 } ],
      "children": [
        { "name": "Bg", "components": [ { "type": "UISprite", "spriteName": "Bg", "width": 880, "height": 600 } ] },
        { "name": "Probe", "components": [ { "type": "WarnProbe", "count": 2,
                                             "entries": [ { "label": "a" }, { "label": "b" } ] } ] },
        { "name": "Title", "components": [ { "type": "UILabel", "text": "Settings", "width": 400, "alignment": "Left" } ] }
      ]
    })");
}

// What the built tree shows of the members the cases spoil, and of those they leave alone.
struct Built {
    int objects = 0;
    float rootY = 0;
    int bgWidth = 0, bgHeight = 0;
    int titleWidth = 0;
    std::string title;
    bool titleLeft = false;
    bool rootActive = false;
    int count = 0;
    std::vector<std::string> labels;
};

// The lookups are used without null checks, so the tree must have all three children with their
// components. A spoilt member may change values but must not cost a node.
Built Inspect(GameObject& root) {
    Built b;
    // Only the root and its direct children are counted, which covers the fixture: 1 + 3 = 4.
    b.objects = 1 + static_cast<int>(root.children().size());
    b.rootY = root.transform().localPosition.y;
    b.rootActive = root.activeSelf();
    auto* bg = root.FindChild("Bg")->GetComponent<engine::UISprite>();
    b.bgWidth = bg->width;
    b.bgHeight = bg->height;
    auto* title = root.FindChild("Title")->GetComponent<engine::UILabel>();
    b.titleWidth = title->width;
    b.title = title->text;
    b.titleLeft = title->alignment == engine::TextAlignment::Left;
    auto* probe = root.FindChild("Probe")->GetComponent<WarnProbe>();
    b.count = probe->count;
    // Built holds copies and no pointers into the tree, so the clean result can still be compared
    // after its tree was destroyed.
    b.labels = probe->labels;
    return b;
}

class TemplateWarningsTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterWarnProbe(); }
    testing_support::TestWorld world;
};

TEST_F(TemplateWarningsTest, EachSpoiltMemberGivesOneWarningAtItsPathAndTheRestIsBuilt) {
    struct Case {
        const char* what;
        // The pointer addresses a component by its index, while the warning names it by its type:
        // /children/2/components/0/width here becomes /children/2/components/UILabel/width there.
        json::json_pointer member;  // where in the fixture
        json value;                 // what is written there (null: the member is renamed to `renamed`)
        // This pointer selects the kind of damage. When it is set, `value` is not looked at.
        const char* renamed;
        std::string warning;
    };
    const std::vector<Case> cases = {
        {"misspelt label member", json::json_pointer("/children/2/components/0/width"), nullptr, "widht",
         "Windows/WarnView: /children/2/components/UILabel/widht: unknown member"},
        {"sprite width as a text", json::json_pointer("/children/0/components/0/width"), "880", nullptr,
         "Windows/WarnView: /children/0/components/UISprite/width: expected a number, found \"880\""},
        {"misspelt node member", json::json_pointer("/position"), nullptr, "postion", "Windows/WarnView: /postion: unknown member"},
        {"node switch as a text", json::json_pointer("/active"), "no", nullptr,
         "Windows/WarnView: /active: expected true or false, found \"no\""},
        {"alignment not one of the names", json::json_pointer("/children/2/components/0/alignment"), "Centre", nullptr,
         "Windows/WarnView: /children/2/components/UILabel/alignment: expected one of Left Center Right, found \"Centre\""},
        {"misspelt member of a list entry", json::json_pointer("/children/1/components/0/entries/1/label"), nullptr, "lable",
         "Windows/WarnView: /children/1/components/WarnProbe/entries/1/lable: unknown member"},
        {"list entry not an object", json::json_pointer("/children/1/components/0/entries/1"), 7, nullptr,
         "Windows/WarnView: /children/1/components/WarnProbe/entries/1: expected an object, found 7"},
    };

    // The collector has to exist before the build whose warnings it gathers.
    engine::TemplateWarnings clean;
    GameObject* reference = Templates::InstantiateJson(Fixture(), "Windows/WarnView");
    ASSERT_NE(reference, nullptr);
    // The message after << is evaluated only when the assertion fails, so front() is not called on
    // an empty list.
    ASSERT_EQ(clean.size(), 0u) << clean.list().front().ToString();
    const Built expected = Inspect(*reference);
    GameObject::Destroy(*reference);

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an unspoilt tree, so the damage of one case can't produce a second
        // warning in the next.
        json tree = Fixture();
        if (c.renamed) {
            // For a top-level member such as /position the parent pointer is empty and yields the
            // tree itself.
            json& parent = tree[c.member.parent_pointer()];
            // The value is copied to the new name before the old one is erased. The tree then has
            // a valid value under a name the reader doesn't ask for, and nothing under the right
            // one.
            parent[c.renamed] = parent[c.member.back()];
            parent.erase(c.member.back());
        } else {
            // Writing through the pointer creates a missing member: the fixture has no "active",
            // so that case adds one.
            tree[c.member] = c.value;
        }
        engine::TemplateWarnings warnings;
        GameObject* root = Templates::InstantiateJson(tree, "Windows/WarnView");
        ASSERT_NE(root, nullptr);
        // This must stop the test on a mismatch, because the next line indexes the list.
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_EQ(warnings.list()[0].ToString(), c.warning);

        // Everything but the spoilt member is as in the clean build; the spoilt one keeps its default.
        Built got = Inspect(*root);
        // Starts from the clean result and puts the default in place of the one spoilt member. The
        // /active case needs no line below: the fixture doesn't set that member, so the clean
        // build already shows its default.
        Built want = expected;
        const std::string at = c.member.to_string();
        if (at == "/children/2/components/0/width") want.titleWidth = 100;
        if (at == "/children/0/components/0/width") want.bgWidth = 100;
        if (at == "/position") want.rootY = 0;
        if (at == "/children/2/components/0/alignment") want.titleLeft = false;
        // rfind from position 0 tests for a prefix, so this catches both list cases, the renamed
        // label and the entry replaced by 7. Both keep the entry with an empty label.
        if (at.rfind("/children/1/components/0/entries/1", 0) == 0) want.labels[1] = "";
        EXPECT_EQ(got.objects, want.objects);
        EXPECT_EQ(got.rootY, want.rootY);
        EXPECT_EQ(got.rootActive, want.rootActive);
        EXPECT_EQ(got.bgWidth, want.bgWidth);
        EXPECT_EQ(got.bgHeight, want.bgHeight);
        EXPECT_EQ(got.titleWidth, want.titleWidth);
        EXPECT_EQ(got.title, want.title);
        EXPECT_EQ(got.titleLeft, want.titleLeft);
        EXPECT_EQ(got.count, want.count);
        EXPECT_EQ(got.labels, want.labels);
        GameObject::Destroy(*root);
    }
}

// A loader that reads the raw JSON itself declares nothing, so its members go unchecked; a type
// with no loader has no members at all.
TEST_F(TemplateWarningsTest, RawLoadersAreUncheckedAndMemberlessTypesReportEveryMember) {
    struct RawProbe : engine::Component {
        int value = 0;
    };
    struct Bare : engine::Component {};
    Templates::Register<RawProbe>("RawProbe", [](RawProbe& p, const json& props, engine::TemplateContext&) {
        // Only "value" is fetched from the raw object. Nothing records that "extra" was left over,
        // so it must not add to the single warning expected below.
        engine::tmpl::Read(props, "value", p.value);
    });
    Templates::Register<Bare>("Bare", nullptr);
    engine::TemplateWarnings warnings;
    GameObject* root = Templates::InstantiateJson(
        json::parse(R"({ "name": "R", "components": [ { "type": "RawProbe", "value": 4, "extra": 1 }, { "type": "Bare", "size": 2 } ] })"),
        "Windows/Raw");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetComponent<RawProbe>()->value, 4);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings.list()[0].ToString(), "Windows/Raw: /components/Bare/size: unknown member");
    GameObject::Destroy(*root);
}

// Shipped-style files: a window including a sub-template twice.
class TemplateWarningFilesTest : public TemplateWarningsTest {
protected:
    // The old path is saved before it is replaced, and the caches are cleared after the switch, so
    // that lookups go to the files just written.
    void SetUp() override {
        TemplateWarningsTest::SetUp();
        saved_ = engine::Application::resourcesPath();
        Write("SubItems/Piece", R"({ "name": "Piece",
            "components": [ { "type": "UISprite", "spriteName": "Dot", "widht": 20 } ] })");
        Write("Windows/Host", R"({ "name": "Host", "children": [
            { "template": "SubItems/Piece", "name": "First" },
            { "template": "SubItems/Piece", "name": "Second", "postion": [0, 40] } ] })");
        engine::Application::SetResourcesPath(files_.path());
        ClearCaches();
    }
    void TearDown() override {
        // This runs before files_ is destroyed, so the engine no longer points at the temporary
        // directory when that object goes.
        engine::Application::SetResourcesPath(saved_);
        ClearCaches();
    }
    static void ClearCaches() {
        engine::Resources::ClearCache();
        Templates::ClearCache();
    }
    void Write(const std::string& path, const std::string& text) {
        const std::filesystem::path file = std::filesystem::path(files_.path()) / (path + ".json");
        // An output stream does not create missing directories, so SubItems and Windows have to be
        // made first.
        std::filesystem::create_directories(file.parent_path());
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // disk before a template is loaded.
        std::ofstream(file) << text;
    }

    testing_support::TempDir files_;
    std::string saved_;
};

TEST_F(TemplateWarningFilesTest, AMemberIsReportedInTheFileThatWroteItOncePerBuildAndOnceInTheLog) {
    // The order counts, since whole vectors are compared. Piece is included twice but listed once
    // per build, and "postion" belongs to Host because it stands on the including node.
    const std::vector<std::string> expected = {
        "SubItems/Piece.json: /components/UISprite/widht: unknown member",
        "Windows/Host.json: /children/1/postion: unknown member",
    };
    // The second build must warn again even though the same templates were loaded before. Each
    // pass has its own collector, so the lists don't add up.
    for (int build = 0; build < 2; ++build) {
        SCOPED_TRACE(build);
        engine::TemplateWarnings warnings;
        GameObject* root = Templates::Instantiate("Windows/Host");
        ASSERT_NE(root, nullptr);
        ASSERT_EQ(root->children().size(), 2u);
        EXPECT_EQ(root->FindChild("Second")->GetComponent<engine::UISprite>()->spriteName, "Dot");
        std::vector<std::string> got;
        for (const auto& w : warnings.list()) got.push_back(w.ToString());
        EXPECT_EQ(got, expected);
        GameObject::Destroy(*root);
    }
    for (const std::string& line : expected) {
        // Both builds reported each line to their collector, yet the log holds it once.
        EXPECT_EQ(world.log().Count(line), 1u) << line;
    }
}

}  // namespace
