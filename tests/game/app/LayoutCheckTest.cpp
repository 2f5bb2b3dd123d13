// The layout check: every shipped window, shown over the main view the way the game shows it
// (with a sample context where it needs one), and every sub-item template, built at 540 x 960 in
// every language of the localization table with the real font measuring, at each text size the
// settings offer. It fails when a label's text does not fit its box, is drawn smaller than 12 px,
// shrinks back below its designed size at a larger text size, is cut by its panel's clip,
// touches or leaves the frame it sits in or the screen's edge, or runs into another label's
// text or a button; and when a visible widget lies outside the screen. What is meant to break
// a rule is allowed below, each with its reason.
#include "BoardHelpers.h"
#include "GuideTestSupport.h"
#include "Input.h"
#include "TemplateScan.h"
#include "TestWorld.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Screen.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Templates.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "engine/ui/widgets/UIButton.h"
#include "game/app/boot/GameApp.h"
#include "game/app/preview/WindowPreview.h"
#include "game/config/CSVManager.h"
#include "game/persistence/LocalPrefsManager.h"
#include "game/runtime/access/AccessSettings.h"
#include "game/ui/base/UIWindowBase.h"
#include "game/ui/facade/GameUIUtils.h"
#include "game/ui/localization/Localization.h"
#include "game/ui/manager/UICenterMasterManager.h"
#include "game/ui/smallwindows/HintHelper.h"
#include "game/ui/smallwindows/HintStr.h"
#include "game/ui/smallwindows/SettingView.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

using engine::GameObject;

namespace {

constexpr double kLayoutFrame = 1.0 / 64.0;
// A label shrunk below this share of its font size (after the text size) no longer fits.
constexpr float kLeastShrink = 0.5f;
// The smallest text a player reads comfortably, in screen pixels at 540 x 960.
constexpr float kSmallestLegiblePixels = 12;
// Room a text keeps from the frame it sits in, and from the screen's edge, in pixels.
constexpr float kFrameMargin = 1;
constexpr float kScreenMargin = 4;
// Overlaps smaller than this (anti-aliased edges) are not counted, in pixels.
constexpr float kOverlapSlack = 1;
// Texts side by side on a line keep at least this gap, or they read as one, in pixels.
constexpr float kTextGap = 8;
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

// Whether "<where> <path>" is on a list of allowed cases.
template <std::size_t N>
bool IsListed(const Allowed (&list)[N], const std::string& where, const std::string& path) {
    for (const Allowed& a : list) {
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

bool IsAllowed(const std::string& where, const std::string& path) { return IsListed(kAllowedOffScreen, where, path); }

// Texts meant to lie over something, as "<template or window> <object path>" (same patterns).
const Allowed kAllowedOver[] = {
    {"* /WindowColliderBg(Cool)", "the dimming sheet is a button that closes the pop-up; everything lies over it"},
    {"RewardView RewardView/Content/ExtraLabel", "the extra amount is a badge pinned to the corner of the button that pays it"},
};

bool IsAllowedOver(const std::string& where, const std::string& path) { return IsListed(kAllowedOver, where, path); }

// Labels that may shrink back towards their designed size at a larger text size (same patterns).
const Allowed kAllowedShrinkBack[] = {
    {"* /LevelBadge/LevelLabel",
     "a locked feature button's level tag is sized with its padlock inside the round button; French 'niv.N' keeps 26 of "
     "its 28 (30 of 32 on the speed-up button) rather than cover the padlock"},
    {"TurnTableView TurnTableView/Content/WheelRoot/Wheel/Slots/*",
     "a slot's amount sits in its wedge of the wheel, which narrows towards the hub; the longest ('x45 min') keep 30 "
     "of their 32 rather than reach into the next slot"},
};

bool IsAllowedShrinkBack(const std::string& where, const std::string& path) { return IsListed(kAllowedShrinkBack, where, path); }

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

bool Overlap(const PixelBox& a, const PixelBox& b) {
    return std::min(a.right, b.right) - std::max(a.left, b.left) > kOverlapSlack &&
           std::min(a.bottom, b.bottom) - std::max(a.top, b.top) > kOverlapSlack;
}

bool Inside(const PixelBox& inner, const PixelBox& outer, float margin) {
    return inner.left >= outer.left + margin - 0.01f && inner.right <= outer.right - margin + 0.01f &&
           inner.top >= outer.top + margin - 0.01f && inner.bottom <= outer.bottom - margin + 0.01f;
}

std::string Describe(const PixelBox& b) {
    return "x " + std::to_string(static_cast<int>(std::lround(b.left))) + ".." + std::to_string(static_cast<int>(std::lround(b.right))) +
           ", y " + std::to_string(static_cast<int>(std::lround(b.top))) + ".." + std::to_string(static_cast<int>(std::lround(b.bottom)));
}

// Where a label's text is drawn on screen (its lines, placed as the renderer places them).
PixelBox TextPixels(const engine::UILabel& label) {
    const auto [left, top, right, bottom] = testing_support::LabelInkBox(label);
    return {left, top, right, bottom};
}

// The size a label's letters are drawn at on screen, in pixels.
float DrawnPixels(const engine::UILabel& label) {
    const auto corners = label.WorldCorners();
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    engine::UIRoot::UIToScreen(corners[0], x0, y0);
    engine::UIRoot::UIToScreen(corners[1], x1, y1);
    const float perUnit = std::hypot(x1 - x0, y1 - y0) / static_cast<float>(std::max(label.height, 1));
    return static_cast<float>(label.finalFontSize()) * perUnit;
}

bool IsAncestor(const GameObject& maybe, const GameObject& of) {
    for (const GameObject* o = of.parent(); o; o = o->parent()) {
        if (o == &maybe) return true;
    }
    return false;
}

// Why a label's text does not fit its box, or empty.
std::string LabelFault(const engine::UILabel& label, bool shrinkBackAllowed) {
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
    else if (static_cast<float>(size) < kLeastShrink * static_cast<float>(label.scaledFontSize())) {
        fault = "fits only shrunk from " + std::to_string(label.scaledFontSize()) + " to " + std::to_string(size);
    } else if (label.scaledFontSize() > label.fontSize && size < label.fontSize && !shrinkBackAllowed) {
        // Larger text that shrinks back to fit is no larger: the layout must make room.
        fault = "shrinks back from " + std::to_string(label.scaledFontSize()) + " to " + std::to_string(size) + ", below its own " +
                std::to_string(label.fontSize);
    } else if (const float px = DrawnPixels(label); px < kSmallestLegiblePixels - 0.01f) {
        fault = "is drawn at " + std::to_string(px).substr(0, std::to_string(px).find('.') + 2) + " px (font " + std::to_string(size) + ")";
    }
    if (fault.empty()) return fault;
    return "'" + label.StrippedText() + "' " + fault + " in its " + std::to_string(label.width) + " x " +
           std::to_string(label.height) + " box";
}

class LayoutCheck : public ::testing::Test {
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
    // `alone`: a sub-item built by itself shows every state's widgets at once, so texts and
    // buttons of states that never show together are not checked against each other.
    void Inspect(const std::string& where, GameObject& root, bool checkScreen, bool alone = false) {
        struct Text {
            const engine::UILabel* label;
            std::string path;
            PixelBox box;
            bool upright;
        };
        struct Button {
            const engine::UIWidget* widget;
            std::string path;
        };
        std::vector<Text> texts;
        std::vector<Button> buttons;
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
                const std::string fault = LabelFault(*label, IsAllowedShrinkBack(where, path));
                if (!fault.empty()) findings.push_back(language + " " + where + " " + path + ": " + fault);
                const auto c = label->WorldCorners();
                texts.push_back({label, path, TextPixels(*label), std::abs(c[0].x - c[1].x) < 0.5f && std::abs(c[0].y - c[3].y) < 0.5f});
            } else if (object->GetComponent<engine::UIButton>() && !IsAllowedOver(where, path)) {
                buttons.push_back({widget, path});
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
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const Text& t = texts[i];
            const std::string at = language + " " + where + " " + t.path + " '" + t.label->StrippedText() + "' at " + Describe(t.box);
            const GameObject& object = t.label->gameObject();
            if (IsAllowedOver(where, t.path)) continue;
            // Cut by a clipping panel it is drawn in (wholly outside it, it is not drawn at all).
            bool hidden = false;
            for (const engine::UIPanel* panel = t.label->panel(); panel;) {
                if (panel->clips()) {
                    const engine::UIRect r = panel->ClipRect();
                    PixelBox clip;
                    for (const engine::Vector3& c : {engine::Vector3{r.xMin, r.yMin, 0}, engine::Vector3{r.xMax, r.yMax, 0}}) {
                        float px = 0, py = 0;
                        engine::UIRoot::UIToScreen(c, px, py);
                        clip = {std::min(clip.left, px), std::min(clip.top, py), std::max(clip.right, px), std::max(clip.bottom, py)};
                    }
                    if (!Overlap(t.box, clip)) hidden = true;
                    else if (!Inside(t.box, clip, 0)) findings.push_back(at + ": cut by its panel's clip at " + Describe(clip));
                }
                const GameObject* up = panel->gameObject().parent();
                panel = nullptr;
                for (; up && !panel; up = up->parent()) panel = up->GetComponent<engine::UIPanel>();
            }
            if (hidden) continue;
            // Inside the nearest frame it sits in (an ancestor's sprite around its centre), with room to spare.
            const float cx = (t.box.left + t.box.right) * 0.5f, cy = (t.box.top + t.box.bottom) * 0.5f;
            for (const GameObject* up = object.parent(); up && up != root.parent(); up = up->parent()) {
                const auto* frame = up->GetComponent<engine::UISprite>();
                if (!frame || !Visible(*frame)) continue;
                const PixelBox f = PixelsOf(*frame);
                if (cx < f.left || cx > f.right || cy < f.top || cy > f.bottom) continue;
                if (!Inside(t.box, f, kFrameMargin)) findings.push_back(at + ": touches or leaves its frame " + PathOf(*up, &root) + " at " + Describe(f));
                break;
            }
            if (checkScreen) {
                const PixelBox screen{0, 0, static_cast<float>(engine::Screen::width), static_cast<float>(engine::Screen::height)};
                if (!Inside(t.box, screen, kScreenMargin)) findings.push_back(at + ": touches the screen's edge");
            }
            // A turned text's screen box is larger than its letters (the wheel's slots): only upright ones are paired.
            if (alone || !t.upright) continue;
            for (std::size_t j = i + 1; j < texts.size(); ++j) {
                PixelBox widened = t.box;
                widened.left -= kTextGap + kOverlapSlack;
                widened.right += kTextGap + kOverlapSlack;
                if (texts[j].upright && !IsAllowedOver(where, texts[j].path) && Overlap(widened, texts[j].box)) {
                    findings.push_back(at + ": runs into " + texts[j].path + " '" + texts[j].label->StrippedText() + "' at " + Describe(texts[j].box));
                }
            }
            for (const Button& b : buttons) {
                if (&b.widget->gameObject() == &object || IsAncestor(b.widget->gameObject(), object)) continue;
                const PixelBox bb = PixelsOf(*b.widget);
                if (Overlap(t.box, bb)) findings.push_back(at + ": lies under or over the button " + b.path + " at " + Describe(bb));
            }
        }
    }

    std::string language;
    std::vector<std::string> findings;
    int inspected = 0;
};

class LayoutCheckTest : public LayoutCheck {};

// The checks that hold at every text size, one case per size so they run side by side.
class LayoutCheckAtTextSize : public LayoutCheck, public ::testing::WithParamInterface<int> {
protected:
    // After each world's store is open: the size as the settings would set it.
    void UseTextSize() { AccessSettings::SetTextScale(GetParam()); }
    std::string Size() const { return std::to_string(GetParam()) + " % text"; }
};

INSTANTIATE_TEST_SUITE_P(Sizes, LayoutCheckAtTextSize, ::testing::ValuesIn(AccessSettings::kTextScales),
                         [](const ::testing::TestParamInfo<int>& size) { return std::to_string(size.param); });

std::string Report(const std::vector<std::string>& findings) {
    std::string text;
    for (const auto& f : findings) text += "  " + f + "\n";
    return text;
}

TEST_P(LayoutCheckAtTextSize, EveryShippedWindowFitsTheScreenInEveryLanguage) {
    const std::vector<std::string> languages = Languages();
    ASSERT_EQ(languages.size(), 5u) << "the table should hold the five languages";
    GameApp::RegisterComponents();  // the features' windows
    const std::vector<WindowID> windows = WindowPreview::ShippedWindows();
    ASSERT_GE(windows.size(), 15u);
    for (const std::string& name : languages) {
        language = name;
        testing_support::TestWorld world;
        UseTextSize();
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
            // The settings' accessibility section stands in place of the other rows.
            if (auto* settings = dynamic_cast<SettingView*>(window); settings && GameUIUtils::HasShowWindow(id)) {
                settings->ShowAccessSection(true);
                world.Step(1, kLayoutFrame);
                Inspect("SettingView (accessibility)", window->gameObject(), true);
                settings->ShowAccessSection(false);
            }
            if (id != WindowID::MainView && GameUIUtils::HasShowWindow(id)) GameUIUtils::CloseWindow(id);
            world.StepSeconds(0.4, kLayoutFrame);
        }
    }
    // Every window shows something in every language (a check that saw nothing would pass).
    EXPECT_GT(inspected, static_cast<int>(windows.size() * languages.size()) * 5);
    EXPECT_TRUE(findings.empty()) << findings.size() << " layout faults at " << Size() << " in " << inspected << " widgets:\n" << Report(findings);
}

// Sub-items (and the ad overlay, which is no window) built alone at the screen's centre: their
// texts must fit whatever the language. Where they stand is the window's business, checked above.
TEST_P(LayoutCheckAtTextSize, EverySubItemTemplateFitsItsTextsInEveryLanguage) {
    testing_support::TestWorld world = testing_support::TestWorld::Booted();
    UseTextSize();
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
            Inspect(path, *item, path == "Windows/AdOverlay", true);
            GameObject::Destroy(*item);
            world.Step(1, kLayoutFrame);
        }
    }
    EXPECT_GT(inspected, static_cast<int>(templates.size() * languages.size()));
    EXPECT_TRUE(findings.empty()) << findings.size() << " layout faults at " << Size() << " in " << inspected << " widgets:\n" << Report(findings);
}

// A field shows what the player types in the colour of typed text, not the placeholder's grey.
TEST_F(LayoutCheckTest, TypedTextInEveryInputHasItsOwnColour) {
    testing_support::TestWorld world;
    int inputs = 0;
    testing_support::ForEachTemplateNode([&](const std::filesystem::path& file, const nlohmann::json& node) {
        if (!node.contains("components")) return;
        for (const auto& component : node["components"]) {
            if (component.value("type", "") != "UIInput") continue;
            ++inputs;
            const std::string where = file.stem().string() + "/" + node.value("name", "?");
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
    });
    EXPECT_GT(inputs, 0);
}

// The main view at the shapes a player's window takes: a full board of dishes paying out, the
// balloon up and a trash refund rising. No element may cover another: the plates (with their
// level badges and payout numbers), the side and bottom buttons with their names and badges,
// the counters, the balloon and the refund. Backgrounds lie under everything by design.
TEST_P(LayoutCheckAtTextSize, NothingOnTheMainViewCoversAnotherElementAtAnyWindowShape) {
    const std::string backgrounds[] = {"Mask", "BoardBg", "BottomBar", "CharacterStand"};
    struct Shape {
        int width, height;
    };
    for (const Shape shape : {Shape{540, 960}, Shape{1080, 1920}, Shape{720, 1280}, Shape{1280, 720}}) {
        engine::RenderSystem::Shutdown();
        engine::Screen::width = shape.width;
        engine::Screen::height = shape.height;
        ASSERT_TRUE(engine::RenderSystem::CreateOffscreen(shape.width, shape.height));
        const std::string at = std::to_string(shape.width) + " x " + std::to_string(shape.height) + ", " + Size();
        testing_support::TestWorld world;
        UseTextSize();
        testing_support::MarkGuideDone();
        LocalPrefsManager::Instance().SetUserLevel(30);  // every side button unlocked
        world.Boot();
        world.StepSeconds(3.5, kLayoutFrame);
        ASSERT_TRUE(WindowPreview::MainViewReady()) << at;
        for (int pos = 0; pos < PlateManager::TotalPlatesNum; ++pos) testing_support::PlaceDish(pos, 1 + pos % 12);
        world.StepSeconds(181, 1.0 / 16.0);  // the balloon's interval
        auto* main = UICenterMasterManager::Instance().GetGameWindowScript<UIWindowBase>(WindowID::MainView);
        ASSERT_NE(main, nullptr);
        GameObject* balloon = GameObject::Find("Ballon");
        ASSERT_TRUE(balloon && balloon->activeInHierarchy()) << at << ": the balloon did not come up";
        // A dish thrown away: its refund rises from the trash while the others pay out.
        testing_support::Registry().FoodDataManager()->DeleteFood(14, true);
        std::set<std::string> seen;
        std::map<std::string, std::string> faults;  // the first time each pair met
        for (int frame = 0; frame < 64 * 3; ++frame) {
            world.Step(1, kLayoutFrame);
            // Each element's visible boxes: sprites as drawn, labels by their letters.
            std::vector<std::pair<std::string, std::vector<PixelBox>>> elements;
            auto collect = [&](const std::string& name, GameObject& top) {
                std::vector<PixelBox> boxes;
                std::vector<GameObject*> stack{&top};
                while (!stack.empty()) {
                    GameObject* o = stack.back();
                    stack.pop_back();
                    if (!o->activeInHierarchy()) continue;
                    for (const auto& child : o->children()) stack.push_back(child.get());
                    const auto* w = o->GetComponent<engine::UIWidget>();
                    if (!w || !Visible(*w)) continue;
                    const auto* label = dynamic_cast<const engine::UILabel*>(w);
                    boxes.push_back(label ? TextPixels(*label) : PixelsOf(*w));
                    if (label) seen.insert(o->name);
                }
                if (!boxes.empty()) elements.emplace_back(name, std::move(boxes));
            };
            for (const auto& child : main->gameObject().children()) {
                if (std::find(std::begin(backgrounds), std::end(backgrounds), child->name) != std::end(backgrounds)) continue;
                if (child->name == "Board") {
                    for (const auto& plate : child->children()) collect("plate " + plate->name, *plate);
                } else {
                    collect(child->name, *child);
                }
            }
            for (std::size_t i = 0; i < elements.size(); ++i) {
                for (std::size_t j = i + 1; j < elements.size(); ++j) {
                    for (const PixelBox& a : elements[i].second) {
                        for (const PixelBox& b : elements[j].second) {
                            if (Overlap(a, b)) {
                                faults.emplace(elements[i].first + " / " + elements[j].first,
                                               at + ": " + elements[i].first + " at " + Describe(a) + " covers " + elements[j].first + " at " + Describe(b));
                            }
                        }
                    }
                }
            }
        }
        // Everything the full view shows is legible too (the new player's view is checked above).
        if (shape.width == 540) {
            for (const std::string& name : Languages()) {
                language = name;
                std::string error;
                ASSERT_TRUE(WindowPreview::ApplyLanguage(name, error)) << error;
                world.Step(2, kLayoutFrame);
                Inspect("MainView", main->gameObject(), true);
            }
        }
        // The check saw what it is about.
        EXPECT_TRUE(seen.count("ProfitPop")) << at << ": no payout number rose";
        EXPECT_TRUE(seen.count("TrashMoney")) << at << ": no refund rose";
        std::vector<std::string> found;
        for (const auto& [pair, what] : faults) found.push_back(what);
        EXPECT_TRUE(found.empty()) << found.size() << " overlaps:\n" << Report(found);
    }
    EXPECT_TRUE(findings.empty()) << findings.size() << " layout faults on the full main view at " << Size() << ":\n" << Report(findings);
}

// A refused e-mail address brings up a hint: it must leave the e-mail window's title and its
// close button in sight, so the player can read where they are and leave.
TEST_P(LayoutCheckAtTextSize, TheEmailHintLeavesTheEmailWindowsTitleAndCloseButtonClear) {
    testing_support::TestWorld world;
    UseTextSize();
    testing_support::MarkGuideDone();
    world.Boot();
    world.StepSeconds(3.5, kLayoutFrame);
    WindowPreview::Show(WindowID::EmailView);
    world.StepSeconds(0.5, kLayoutFrame);
    auto* email = UICenterMasterManager::Instance().GetGameWindowScript<UIWindowBase>(WindowID::EmailView);
    ASSERT_NE(email, nullptr);
    testing_support::Tap(email->gameObject().FindInChildren("SaveBtn"), "save");  // nothing typed: refused
    world.StepSeconds(0.4, kLayoutFrame);
    ASSERT_TRUE(GameUIUtils::HasShowWindow(WindowID::HintView)) << "no hint came up";
    auto* hint = UICenterMasterManager::Instance().GetGameWindowScript<UIWindowBase>(WindowID::HintView);
    ASSERT_NE(hint, nullptr);
    const PixelBox bubble = PixelsOf(*hint->gameObject().FindInChildren("Content")->GetComponent<engine::UIWidget>());
    for (const char* part : {"Header", "CloseBtn"}) {
        const PixelBox box = PixelsOf(*email->gameObject().FindInChildren(part)->GetComponent<engine::UIWidget>());
        EXPECT_FALSE(Overlap(bubble, box)) << Size() << ": the hint at " << Describe(bubble) << " covers " << part << " at " << Describe(box);
    }
}

// Every hint in every language fits its bubble with room to spare, and a hint that takes two
// lines leaves no word alone on the second.
TEST_P(LayoutCheckAtTextSize, EveryHintFitsItsBubbleWithNoWordLeftAlone) {
    const std::vector<std::string> languages = Languages();
    ASSERT_EQ(languages.size(), 5u);
    testing_support::TestWorld world;
    UseTextSize();
    testing_support::MarkGuideDone();
    world.Boot();
    world.StepSeconds(3.5, kLayoutFrame);
    for (const std::string& name : languages) {
        language = name;
        std::string error;
        ASSERT_TRUE(WindowPreview::ApplyLanguage(name, error)) << error;
        for (const char* hint : {HintStr::InvestRewardDoneStr, HintStr::InvestSuccessfullyStr, HintStr::InvestDoingStr,
                                 HintStr::InvestAdsStr, HintStr::NotEmptyPlateStr, HintStr::HighestLevelStr, HintStr::NoVideoStr,
                                 HintStr::EmailInvalid, HintStr::RedeemLimit, HintStr::NetworkError,
                                 HintStr::InputInvitationCodeSuccess, HintStr::InputInvitationCodeFail, HintStr::Quick_Buy_Tips,
                                 HintStr::MuteKeyHint, HintStr::FullScreenKeyHint}) {
            HintHelper::ShowHintView(hint);
            world.StepSeconds(0.4, kLayoutFrame);
            auto* view = UICenterMasterManager::Instance().GetGameWindowScript<UIWindowBase>(WindowID::HintView);
            ASSERT_NE(view, nullptr);
            Inspect("HintView", view->gameObject(), true);
            const auto* label = view->gameObject().FindInChildren("HintLabel")->GetComponent<engine::UILabel>();
            const auto& lines = label->Lines();
            // Enlarged, the success note's few long words no longer share one line, and any split
            // of them leaves one alone: that beats shrinking the text back.
            const bool aloneAllowed = GetParam() > 100 && std::string(hint) == HintStr::InputInvitationCodeSuccess;
            if (lines.size() == 2 && !aloneAllowed) {
                std::string last;
                for (const auto& run : lines.back().runs) last += run.text;
                if (last.find(' ') == std::string::npos) findings.push_back(name + " '" + label->StrippedText() + "' leaves '" + last + "' alone");
            }
            GameUIUtils::CloseWindow(WindowID::HintView);
            world.StepSeconds(0.4, kLayoutFrame);
        }
    }
    EXPECT_TRUE(findings.empty()) << findings.size() << " hint faults at " << Size() << ":\n" << Report(findings);
}

// A new player meets every feature button locked, and each shows it the same way: the level
// badge with the padlock in it.
TEST_F(LayoutCheckTest, EveryLockedFeatureButtonShowsTheSamePadlock) {
    testing_support::TestWorld world;
    testing_support::MarkGuideDone();
    world.Boot();
    world.StepSeconds(3.5, kLayoutFrame);
    struct Look {
        std::string badge, lock;
        int lockWidth, lockHeight;
        bool operator==(const Look&) const = default;
    };
    std::optional<Look> first;
    for (const char* button : {"TaskBtn", "ShopBtn", "SpinBtn", "InvestBtn", "SpeedUpBtn"}) {
        GameObject* object = GameObject::Find(button);
        ASSERT_NE(object, nullptr) << button;
        GameObject* badge = object->FindInChildren("LevelBadge");
        ASSERT_TRUE(badge && badge->activeInHierarchy()) << button << " shows no lock badge while locked";
        GameObject* lock = badge->FindInChildren("Lock");
        ASSERT_TRUE(lock && lock->activeInHierarchy()) << button << " shows no padlock";
        const auto* badgeSprite = badge->GetComponent<engine::UISprite>();
        const auto* lockSprite = lock->GetComponent<engine::UISprite>();
        ASSERT_TRUE(badgeSprite && lockSprite && Visible(*badgeSprite) && Visible(*lockSprite)) << button;
        const Look look{badgeSprite->spriteName, lockSprite->spriteName, lockSprite->width, lockSprite->height};
        if (!first) first = look;
        EXPECT_TRUE(look == *first) << button << " is locked in a look of its own";
    }
}

}  // namespace
