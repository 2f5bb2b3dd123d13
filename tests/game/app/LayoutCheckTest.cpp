// The layout check: every shipped window, shown over the main view the way the game shows it
// (with a sample context where it needs one), and every sub-item template, built at 540 x 960 in
// every language of the localization table with the real font measuring. It fails when a
// label's text does not fit its box (or only fits shrunk past legibility) and when a visible
// widget lies outside the screen; what is meant to reach off screen is allowed below, each
// with its reason.
#include "GuideTestSupport.h"
#include "TestWorld.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Screen.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Templates.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "game/app/boot/GameApp.h"
#include "game/app/preview/WindowPreview.h"
#include "game/config/CSVManager.h"
#include "game/ui/base/UIWindowBase.h"
#include "game/ui/facade/GameUIUtils.h"
#include "game/ui/localization/Localization.h"
#include "game/ui/manager/UICenterMasterManager.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using engine::GameObject;

namespace {

constexpr double kLayoutFrame = 1.0 / 64.0;
// A label shrunk below this share of its font size (or below kSmallestLegible) no longer fits.
constexpr float kLeastShrink = 0.5f;
constexpr int kSmallestLegible = 16;
// Pixels a widget may reach past the screen edge (rounding, soft shadows).
constexpr float kEdgeSlack = 2;

// Widgets meant to reach past the screen, as "<template or window> <object path>".
struct Allowed {
    const char* where;
    const char* reason;
};
const Allowed kAllowedOffScreen[] = {
    {"Windows/AdOverlay AdOverlay/Dim", "the dimming sheet behind an ad is larger than any screen on purpose"},
    {"* /WindowColliderBg(Cool)", "a pop-up's dimming, input-blocking sheet covers more than the screen on purpose"},
    {"MysteriousBoxView MysteriousBoxView/Content/RewardScroll/RewardGrid/*",
     "the reel's items wrap round through its clipped window; the ones outside it are not drawn"},
};

bool IsAllowed(const std::string& where, const std::string& path) {
    for (const Allowed& a : kAllowedOffScreen) {
        const std::string entry = a.where;
        if (entry == where + " " + path) return true;
        // "WHERE PATH/*": everything below that object.
        if (entry.size() > 2 && entry.compare(entry.size() - 2, 2, "/*") == 0) {
            const std::string below = entry.substr(0, entry.size() - 1);
            if ((where + " " + path).rfind(below, 0) == 0) return true;
        }
        // "* /Name": an object of that name anywhere.
        if (entry.rfind("* /", 0) == 0) {
            const std::string name = entry.substr(3);
            if (path == name || (path.size() > name.size() && path.compare(path.size() - name.size() - 1, std::string::npos, "/" + name) == 0)) {
                return true;
            }
        }
    }
    return false;
}

std::string PathOf(const GameObject& object, const GameObject* root) {
    std::string path = object.name;
    for (const GameObject* o = object.parent(); o && o != root->parent(); o = o->parent()) path = o->name + "/" + path;
    return path;
}

// What the player would see of a widget: active, enabled, not faded out.
bool Visible(const engine::UIWidget& widget) {
    if (!widget.enabled || !widget.gameObject().activeInHierarchy()) return false;
    if (widget.FinalAlpha() < 0.02f || widget.color.a < 0.02f) return false;
    if (const auto* sprite = dynamic_cast<const engine::UISprite*>(&widget)) {
        if (sprite->type == engine::SpriteType::Filled && sprite->fillAmount <= 0) return false;
    }
    if (const auto* label = dynamic_cast<const engine::UILabel*>(&widget)) {
        if (label->StrippedText().find_first_not_of(" \n") == std::string::npos) return false;
    }
    return widget.width > 0 && widget.height > 0;
}

struct PixelBox {
    float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
};

PixelBox PixelsOf(const engine::UIWidget& widget) {
    PixelBox box;
    for (const engine::Vector3& corner : widget.WorldCorners()) {
        float x = 0, y = 0;
        engine::UIRoot::UIToScreen(corner, x, y);
        box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x), std::max(box.bottom, y)};
    }
    return box;
}

// Why a label's text does not fit its box, or empty.
std::string LabelFault(const engine::UILabel& label) {
    const auto& lines = label.Lines();
    const int size = label.finalFontSize();
    float widest = 0;
    for (const auto& line : lines) widest = std::max(widest, line.width);
    const float tall = static_cast<float>(lines.size()) * label.lineHeight() - label.spacingY;
    const bool wraps = label.overflow != engine::LabelOverflow::ResizeFreely;
    const bool fixedHeight = label.overflow == engine::LabelOverflow::ShrinkContent || label.overflow == engine::LabelOverflow::ClampContent;
    std::string fault;
    if (wraps && widest > static_cast<float>(label.width) + 0.5f) fault = "is " + std::to_string(static_cast<int>(widest)) + " wide";
    else if (fixedHeight && tall > static_cast<float>(label.height) + 0.5f) fault = "is " + std::to_string(static_cast<int>(tall)) + " tall";
    else if (size < kSmallestLegible || static_cast<float>(size) < kLeastShrink * static_cast<float>(label.fontSize)) {
        fault = "fits only shrunk from " + std::to_string(label.fontSize) + " to " + std::to_string(size);
    }
    if (fault.empty()) return fault;
    return "'" + label.StrippedText() + "' " + fault + " in its " + std::to_string(label.width) + " x " +
           std::to_string(label.height) + " box";
}

class LayoutCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Screen::width = 540;
        engine::Screen::height = 960;
        // The real font measures the texts, as on screen.
        ASSERT_TRUE(engine::RenderSystem::CreateOffscreen(540, 960));
    }
    void TearDown() override { engine::RenderSystem::Shutdown(); }

    // The languages the table has; loads the table if nothing has yet.
    static std::vector<std::string> Languages() {
        if (Localization::knownLanguages().empty()) {
            if (auto text = CSVManager::Instance().LocalizationDynamicBtyes()) Localization::LoadCSV(*text);
        }
        return Localization::knownLanguages();
    }

    // Every widget under `root` that the player would see: its text must fit, it must be on screen.
    void Inspect(const std::string& where, GameObject& root, bool checkScreen) {
        std::vector<GameObject*> stack{&root};
        while (!stack.empty()) {
            GameObject* object = stack.back();
            stack.pop_back();
            if (!object->activeInHierarchy()) continue;
            for (const auto& child : object->children()) stack.push_back(child.get());
            auto* widget = object->GetComponent<engine::UIWidget>();
            if (!widget || !Visible(*widget)) continue;
            const std::string path = PathOf(*object, &root);
            ++inspected;
            if (const auto* label = dynamic_cast<const engine::UILabel*>(widget)) {
                const std::string fault = LabelFault(*label);
                if (!fault.empty()) findings.push_back(language + " " + where + " " + path + ": " + fault);
            }
            if (!checkScreen || IsAllowed(where, path)) continue;
            const PixelBox box = PixelsOf(*widget);
            const float w = static_cast<float>(engine::Screen::width), h = static_cast<float>(engine::Screen::height);
            if (box.left < -kEdgeSlack || box.top < -kEdgeSlack || box.right > w + kEdgeSlack || box.bottom > h + kEdgeSlack) {
                findings.push_back(language + " " + where + " " + path + ": off screen at x " + std::to_string(static_cast<int>(box.left)) +
                                   ".." + std::to_string(static_cast<int>(box.right)) + ", y " +
                                   std::to_string(static_cast<int>(box.top)) + ".." + std::to_string(static_cast<int>(box.bottom)));
            }
        }
    }

    std::string language;
    std::vector<std::string> findings;
    int inspected = 0;
};

std::string Report(const std::vector<std::string>& findings) {
    std::string text;
    for (const auto& f : findings) text += "  " + f + "\n";
    return text;
}

TEST_F(LayoutCheckTest, EveryShippedWindowFitsTheScreenInEveryLanguage) {
    const std::vector<std::string> languages = Languages();
    ASSERT_EQ(languages.size(), 5u) << "the table should hold the five languages";
    GameApp::RegisterComponents();  // the features' windows
    const std::vector<WindowID> windows = WindowPreview::ShippedWindows();
    ASSERT_GE(windows.size(), 15u);
    for (const std::string& name : languages) {
        language = name;
        testing_support::TestWorld world;
        testing_support::MarkGuideDone();
        world.Boot();
        std::string error;
        ASSERT_TRUE(WindowPreview::ApplyLanguage(name, error)) << error;
        world.StepSeconds(3.5, kLayoutFrame);
        ASSERT_TRUE(WindowPreview::MainViewReady());
        for (WindowID id : windows) {
            WindowPreview::Show(id);
            world.StepSeconds(0.5, kLayoutFrame);  // opening animations are over
            auto* window = UICenterMasterManager::Instance().GetGameWindowScript<UIWindowBase>(id);
            ASSERT_NE(window, nullptr) << WindowIDName(id) << " did not load";
            // A window that has already closed itself (the loading window hands over) is checked as it stands.
            Inspect(WindowIDName(id), window->gameObject(), true);
            if (id != WindowID::MainView && GameUIUtils::HasShowWindow(id)) GameUIUtils::CloseWindow(id);
            world.StepSeconds(0.4, kLayoutFrame);
        }
    }
    // Every window shows something in every language (a check that saw nothing would pass).
    EXPECT_GT(inspected, static_cast<int>(windows.size() * languages.size()) * 5);
    EXPECT_TRUE(findings.empty()) << findings.size() << " layout faults in " << inspected << " widgets:\n" << Report(findings);
}

// Sub-items (and the ad overlay, which is no window) built alone at the screen's centre: their
// texts must fit whatever the language. Where they stand is the window's business, checked above.
TEST_F(LayoutCheckTest, EverySubItemTemplateFitsItsTextsInEveryLanguage) {
    testing_support::TestWorld world = testing_support::TestWorld::Booted();
    const std::vector<std::string> languages = Languages();
    ASSERT_EQ(languages.size(), 5u);
    namespace fs = std::filesystem;
    std::vector<std::string> templates;
    for (const char* folder : {"SubItems", "Windows/AdOverlay"}) {
        const fs::path found = engine::Resources::Locate(folder);
        const fs::path dir = found.empty() ? fs::path(engine::Application::resourcesPath()) / folder : found;
        if (fs::is_directory(dir)) {
            for (const auto& entry : fs::directory_iterator(dir)) {
                if (entry.path().extension() == ".json") templates.push_back(std::string(folder) + "/" + entry.path().stem().string());
            }
        } else {
            templates.push_back(folder);
        }
    }
    std::sort(templates.begin(), templates.end());
    ASSERT_GE(templates.size(), 9u);
    GameObject* root = engine::UIRoot::Current() ? &engine::UIRoot::Current()->gameObject() : nullptr;
    ASSERT_NE(root, nullptr);
    for (const std::string& name : languages) {
        language = name;
        ASSERT_TRUE(Localization::SetLanguage(name));
        for (const std::string& path : templates) {
            GameObject* item = engine::Templates::Instantiate(path, root);
            ASSERT_NE(item, nullptr) << path;
            world.Step(1, kLayoutFrame);
            Inspect(path, *item, path == "Windows/AdOverlay");
            GameObject::Destroy(*item);
            world.Step(1, kLayoutFrame);
        }
    }
    EXPECT_GT(inspected, static_cast<int>(templates.size() * languages.size()));
    EXPECT_TRUE(findings.empty()) << findings.size() << " layout faults in " << inspected << " widgets:\n" << Report(findings);
}

// A field shows what the player types in the colour of typed text, not the placeholder's grey.
TEST_F(LayoutCheckTest, TypedTextInEveryInputHasItsOwnColour) {
    testing_support::TestWorld world;
    namespace fs = std::filesystem;
    int inputs = 0;
    for (const char* folder : {"Windows", "SubItems"}) {
        for (const auto& entry : fs::directory_iterator(fs::path(engine::Application::resourcesPath()) / folder)) {
            if (entry.path().extension() != ".json") continue;
            std::ifstream in(entry.path());
            const nlohmann::json tree = nlohmann::json::parse(in, nullptr, false);
            std::vector<const nlohmann::json*> stack{&tree};
            while (!stack.empty()) {
                const nlohmann::json& node = *stack.back();
                stack.pop_back();
                if (!node.is_object()) continue;
                if (node.contains("children")) {
                    for (const auto& child : node["children"]) stack.push_back(&child);
                }
                if (!node.contains("components")) continue;
                for (const auto& component : node["components"]) {
                    if (component.value("type", "") != "UIInput") continue;
                    ++inputs;
                    const std::string where = entry.path().stem().string() + "/" + node.value("name", "?");
                    ASSERT_TRUE(component.contains("activeTextColor")) << where << " types in the placeholder's colour";
                    // The placeholder's colour is its label's.
                    std::string placeholder;
                    for (const auto& child : node.value("children", nlohmann::json::array())) {
                        for (const auto& c : child.value("components", nlohmann::json::array())) {
                            if (c.value("type", "") == "UILabel") placeholder = c.value("color", "");
                        }
                    }
                    EXPECT_NE(component.value("activeTextColor", ""), placeholder) << where;
                }
            }
        }
    }
    EXPECT_GT(inputs, 0);
}

}  // namespace
