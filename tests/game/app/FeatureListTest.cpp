// The game's list of features: each one can be left out, and the game without it still starts,
// shows nothing of it and plays on with the bot; the bot's skills come only from the features
// the game has.
#include "GuideTestSupport.h"
#include "TestWorld.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Templates.h"
#include "engine/ui/UIEventSystem.h"
#include "game/app/autoplay/AutoplayBot.h"
#include "game/app/boot/FeatureList.h"
#include "game/app/boot/GameApp.h"
#include "game/app/preview/WindowPreview.h"
#include "game/cashout/MysteriousBoxRewardModel.h"
#include "game/config/BaseConfigManager.h"
#include "game/config/tables/FoodInfoCSVAutoModel.h"
#include "game/economy/ExpManager.h"
#include "game/economy/OfflineModel.h"
#include "game/features/Feature.h"
#include "game/features/reward/RewardModel.h"
#include "game/registry/InstanceManager.h"
#include "game/ui/base/UIWindowBase.h"
#include "game/ui/facade/GameUIUtils.h"
#include "game/ui/manager/UICenterMasterManager.h"
#include "game/ui/manager/UIResourceDefine.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

using engine::GameObject;

namespace {

constexpr double kFeatureFrame = 1.0 / 64.0;

std::set<WindowID> TableIds() {
    std::set<WindowID> ids;
    for (const auto& [id, path] : UIResourceDefine::windowPrefabPath()) ids.insert(id);
    return ids;
}

// The names of the main view's nodes that belong to `feature`.
void CollectFeatureNodes(const nlohmann::json& node, const std::string& feature, std::vector<std::string>& names) {
    if (!node.is_object()) return;
    if (node.value("feature", "") == feature && node.contains("name")) names.push_back(node["name"].get<std::string>());
    if (node.contains("children")) {
        for (const auto& child : node["children"]) CollectFeatureNodes(child, feature, names);
    }
}

std::vector<std::string> MainViewNodesOf(const std::string& feature) {
    std::vector<std::string> names;
    if (const nlohmann::json* mainView = engine::Templates::Load("Windows/MainView")) CollectFeatureNodes(*mainView, feature, names);
    return names;
}

TEST(FeatureListTest, EveryFeatureCanBeLeftOutAndTheGameStillPlays) {
    std::set<WindowID> all;
    {
        testing_support::TestWorld world;
        all = TableIds();
    }
    EXPECT_EQ(all.size(), 28u);
    for (const Feature& feature : GameFeatures()) {
        SCOPED_TRACE(feature.name);
        testing_support::TestWorld world;  // a fresh game, first-run guide and all
        GameApp::RegisterComponents(GameFeaturesWithout(feature.name));
        world.Boot();
        world.StepSeconds(3.2, kFeatureFrame);
        ASSERT_TRUE(GameUIUtils::HasShowWindow(WindowID::MainView));

        // Nothing of it on screen, and its windows cannot be opened.
        const std::vector<std::string> nodes = MainViewNodesOf(feature.name);
        for (const std::string& name : nodes) EXPECT_EQ(GameObject::Find(name), nullptr) << name;
        const std::set<WindowID> left = TableIds();
        for (WindowID id : all) {
            if (left.count(id)) continue;
            EXPECT_FALSE(UICenterMasterManager::Instance().IsWindowInControl(id)) << WindowIDName(id);
            GameUIUtils::ShowWindow(id);
            world.Step(1, kFeatureFrame);
            EXPECT_FALSE(GameUIUtils::HasShowWindow(id)) << WindowIDName(id);
        }

        const AutoplayBot& bot = AutoplayBot::Create();
        world.StepSeconds(120, kFeatureFrame);
        EXPECT_EQ(world.log().Count("template '"), 0u) << "a template did not build";
        if (std::string(feature.name) == "board") {
            // The board stays (it is the main view's); the bot leaves it alone.
            EXPECT_EQ(bot.tally().quickBuyTaps + bot.tally().mergeDrags, 0);
        } else {
            EXPECT_GT(bot.tally().quickBuyTaps, 5);
            EXPECT_GT(bot.tally().mergeDrags, 3);
        }
    }
}

// Walks `node` of the template `file`, its sub-templates built in place, and reports each
// component of a feature that does not sit below a node of that feature.
void FindStrayComponents(const nlohmann::json& node, const std::string& file, const std::string& feature,
                         const std::map<std::string, std::string>& owners, std::vector<std::string>& strays, int depth = 0) {
    if (!node.is_object() || depth > 16) return;
    const std::string tag = node.value("feature", feature);
    if (node.contains("template")) {
        if (const nlohmann::json* base = engine::Templates::Load(node["template"].get<std::string>())) {
            nlohmann::json merged = *base;
            for (const auto& [key, value] : node.items()) {
                if (key != "template") merged[key] = value;
            }
            FindStrayComponents(merged, file, tag, owners, strays, depth + 1);
        }
        return;
    }
    for (const auto& component : node.value("components", nlohmann::json::array())) {
        auto owner = owners.find(component.value("type", ""));
        if (owner != owners.end() && owner->second != tag) {
            strays.push_back(file + ": " + node.value("name", "?") + " has " + owner->first + " of '" + owner->second + "'");
        }
    }
    for (const auto& child : node.value("children", nlohmann::json::array())) {
        FindStrayComponents(child, file, tag, owners, strays, depth + 1);
    }
}

TEST(FeatureListTest, AFeaturesButtonsOnOtherWindowsAreMarkedAsItsOwn) {
    // A game without the feature builds those windows without its nodes; an unmarked node would
    // name a component type nobody registered, and the whole window would fail to build.
    testing_support::TestWorld world;
    std::map<std::string, std::string> owners;
    std::map<WindowID, std::string> windowOwners;
    for (const Feature& feature : GameFeatures()) {
        for (const std::string& type : Features::ComponentsOf(feature.name)) owners[type] = feature.name;
        for (WindowID id : Features::WindowsOf(feature.name)) windowOwners[id] = feature.name;
    }
    EXPECT_EQ(owners.count("InvestBtn"), 1u);
    EXPECT_EQ(windowOwners[WindowID::TurnTableInfoView], "turntable");
    std::vector<std::string> strays;
    for (const auto& [id, path] : UIResourceDefine::windowPrefabPath()) {
        const nlohmann::json* root = engine::Templates::Load(path);
        if (!root) continue;  // an ID without a shipped template
        auto owner = windowOwners.find(id);
        FindStrayComponents(*root, path, owner == windowOwners.end() ? "" : owner->second, owners, strays);
    }
    EXPECT_TRUE(strays.empty()) << [&] {
        std::string text;
        for (const auto& s : strays) text += "  " + s + "\n";
        return text;
    }();
}

// A feature from outside the game's list: its skill keeps the settings window open for itself
// and notes what the bot asks it.
struct ProbeSkillLog {
    std::set<BotStep> steps;
    int windows = 0;
};
ProbeSkillLog probeSkillLog;

class ProbeSkill : public BotSkill {
public:
    BotMove WorkWindow(UIWindowBase& window, BotContext&) override {
        if (window.ID() != WindowID::SettingView) return BotMove::Pass();
        ++probeSkillLog.windows;
        return BotMove::Hold();
    }
    BotMove Play(BotStep step, UIWindowBase&, BotContext&) override {
        probeSkillLog.steps.insert(step);
        return BotMove::Pass();
    }
};

void RegisterProbeFeature(FeatureRegistrar& r) { r.Skill<ProbeSkill>(); }

TEST(FeatureListTest, ASkillOfAFeatureAddedToTheListIsAskedByTheBot) {
    testing_support::TestWorld world;
    testing_support::MarkGuideDone();
    std::vector<Feature> features(GameFeatures().begin(), GameFeatures().end());
    features.push_back({"probe", RegisterProbeFeature});
    GameApp::RegisterComponents(features);
    EXPECT_TRUE(Features::Has("probe"));
    world.Boot();
    world.StepSeconds(3.2, kFeatureFrame);
    probeSkillLog = {};
    const AutoplayBot& bot = AutoplayBot::Create();
    world.StepSeconds(30, kFeatureFrame);
    EXPECT_TRUE(probeSkillLog.steps.count(BotStep::Collect));
    EXPECT_TRUE(probeSkillLog.steps.count(BotStep::TimedReward));
    EXPECT_GT(bot.tally().mergeDrags, 0);

    // The window it works is left to it: the bot does not answer it meanwhile.
    GameUIUtils::ShowWindow(WindowID::SettingView);
    world.StepSeconds(5, kFeatureFrame);
    EXPECT_TRUE(GameUIUtils::HasShowWindow(WindowID::SettingView));
    EXPECT_GT(probeSkillLog.windows, 5);
}

TEST(FeatureListTest, TheWindowPreviewTakesEachFeaturesSampleWhileItIsInstalled) {
    testing_support::TestWorld world = testing_support::TestWorld::Booted();
    struct Case {
        WindowID id;
        const char* feature;
        bool (*isSample)(const BaseWindowContextData*);
    };
    const Case cases[] = {
        {WindowID::RewardView, "reward", [](const BaseWindowContextData* c) { return dynamic_cast<const RewardModel*>(c) != nullptr; }},
        {WindowID::OfflineView, "offline", [](const BaseWindowContextData* c) { return dynamic_cast<const OfflineModel*>(c) != nullptr; }},
        {WindowID::UnlockFoodView, "unlockfood",
         [](const BaseWindowContextData* c) { return dynamic_cast<const FoodInfoCSVAutoModel*>(c) != nullptr; }},
        {WindowID::MysteriousRewardView, "mysterious",
         [](const BaseWindowContextData* c) { return dynamic_cast<const MysteriousBoxRewardModel*>(c) != nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(WindowIDName(c.id));
        GameApp::RegisterComponents();
        EXPECT_TRUE(c.isSample(WindowPreview::SampleContext(c.id).get()));
        GameApp::RegisterComponents(GameFeaturesWithout(c.feature));
        EXPECT_EQ(WindowPreview::SampleContext(c.id), nullptr);
    }
    GameApp::RegisterComponents();
    EXPECT_NE(WindowPreview::SampleContext(WindowID::HintView), nullptr) << "the window layer's own sample";
}

TEST(FeatureListTest, WithoutTheWheelTheBotSpinsNothingAndPlaysTheRest) {
    // A level 8 player: the wheel and the investments are open.
    struct Case {
        const char* what;
        bool wheel;
    };
    for (const Case c : {Case{"the whole game", true}, Case{"without the wheel", false}}) {
        SCOPED_TRACE(c.what);
        testing_support::TestWorld world;
        testing_support::MarkGuideDone();
        world.Boot();
        ExpManager* exp = InstanceManager::Instance().ExpManager();
        // Both the wheel and the investments open.
        auto& config = BaseConfigManager::Instance();
        const int level = std::max(config.InvestUnlockLevel(), config.LuckWheelBtnUnlockLevel());
        while (exp->CurrentUserLevel() < level) exp->AddExp(exp->CurrentLevelUpExp());
        world.Restart(false);
        engine::UIEventSystem::Install();
        if (!c.wheel) GameApp::RegisterComponents(GameFeaturesWithout("turntable"));
        world.Boot();
        world.StepSeconds(3.2, kFeatureFrame);
        EXPECT_EQ(GameObject::Find("SpinBtn") != nullptr, c.wheel);
        const AutoplayBot& bot = AutoplayBot::Create();
        world.StepSeconds(120, kFeatureFrame);
        EXPECT_EQ(bot.tally().wheelSpins > 0, c.wheel);
        EXPECT_GE(bot.tally().investStarts, 1);
        EXPECT_GT(bot.tally().mergeDrags, 0);
    }
}

}  // namespace
