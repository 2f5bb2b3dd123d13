// The main screen in the booted headless game: which of its buttons show, the cash-out button
// following the login's switches (against the dev server), the player panel and the character.
#include "DevServerProcess.h"
#include "GuideTestSupport.h"
#include "Input.h"
#include "TempDir.h"
#include "TestWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/widgets/UIButton.h"
#include "game/economy/CashDataManager.h"
#include "game/network/LoginHelper.h"
#include "game/network/NetworkDataManager.h"
#include "game/network/NetworkManager.h"
#include "game/network/UserType.h"
#include "game/persistence/LocalPrefsManager.h"
#include "game/registry/InstanceManager.h"
#include "game/ui/facade/GameUIUtils.h"
#include "game/ui/mainview/AvatorItem.h"
#include "game/ui/mainview/MainView.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>

using engine::GameObject;
using engine::UIEventSystem;
using namespace std::chrono_literals;

namespace {

// Boots the whole game headless, waits for the main screen and checks which buttons, labels and
// objects it shows. The first fixture runs without a dev server; the second starts one, points the
// game at it and chooses which switches its login answer carries. The cash-out button changes when
// the login succeeds, so those tests control whether the answer comes before or after the screen
// opens. Start must therefore run before OpenMainView, and HoldLogin between the two. Several
// tests force a button visible first, so that hiding it or leaving it alone can be told apart.
constexpr double kFrame = 1.0 / 64.0;

// Searches by name on each call and keeps no pointer, so a second call can prove that the view is
// still the same instance. Null if the object or its component is missing.
MainView* TheMainView() {
    GameObject* object = GameObject::Find("MainView");
    return object ? object->GetComponent<MainView>() : nullptr;
}

void Tap(testing_support::TestWorld& world, GameObject& target) { testing_support::TapHeld(world, &target, kFrame); }

// Boots on the current data folder and waits until the loading window has handed over.
MainView* OpenMainView(testing_support::TestWorld& world) {
    world.Boot();
    // 3.2 s of game time at 1/64 s a frame is about 205 frames, long enough for the loading window
    // to finish.
    world.StepSeconds(3.2, kFrame);
    world.Step(2, kFrame);  // the one-frame checks of the main view and the board
    // Null also when the object exists but its window is not shown, so the callers' null check
    // covers both cases.
    return GameUIUtils::HasShowWindow(WindowID::MainView) ? TheMainView() : nullptr;
}

class MainViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        UIEventSystem::Install();
        // Runs before a test boots the game, so the guide is already marked as done when the main
        // screen opens.
        testing_support::MarkGuideDone();
    }
    testing_support::TestWorld world;
};

TEST_F(MainViewTest, TheMysteriousBoxButtonStaysHiddenForEveryUserType) {
    MainView* view = OpenMainView(world);
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->_MysteriousBox, nullptr);
    EXPECT_FALSE(view->_MysteriousBox->activeSelf());
    for (const char* type : {"u_good", "u_dev", "u_money", "u_lady"}) {
        view->_MysteriousBox->SetActive(true);  // whatever showed it, the next user type hides it again
        NetworkDataManager::Instance().UpdateUserType(type);
        // Proves that the server's string was understood and stored, so the hidden button below
        // really follows a change of user type. Each string in the list has to be one that
        // UserTypeFromServerString knows, since its result is dereferenced unchecked.
        EXPECT_EQ(LocalPrefsManager::Instance().CurrentUserType(),
                  static_cast<std::int32_t>(*UserTypeFromServerString(type)));
        EXPECT_FALSE(view->_MysteriousBox->activeSelf()) << type;
    }
}

TEST_F(MainViewTest, AStoredUserTypeDoesNotShowTheMysteriousBoxButton) {
    // Stored before the boot, so the view meets this type at its very first show and not through a
    // later update.
    LocalPrefsManager::Instance().SetCurrentUserType(static_cast<std::int32_t>(UserType::MoneyUser));
    MainView* view = OpenMainView(world);
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->_MysteriousBox->activeSelf());
    EXPECT_FALSE(view->_RedeemBtn->activeSelf()) << "no login has delivered switches";
}

TEST_F(MainViewTest, PlayerPanelShowsCashLevelAndOpensTheSettings) {
    MainView* view = OpenMainView(world);
    ASSERT_NE(view, nullptr);
    auto* panel = view->FindObject("AvatorItem")->GetComponent<AvatorItem>();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(view->FindObject("CashIcon"), nullptr) << "the target of collected cash";
    EXPECT_EQ(panel->_LevelLabel->text, "lv.1");
    EXPECT_EQ(panel->_CashLabel->text, "0");
    // The panel redraws within this call: its label reads "0.15" on the next line, with no frame
    // stepped.
    InstanceManager::Instance().CashDataManager()->AddOwnedCash(0.15, "");
    EXPECT_EQ(panel->_CashLabel->text, "0.15");
    Tap(world, panel->_SettingBtn->gameObject());
    EXPECT_TRUE(GameUIUtils::HasShowWindow(WindowID::SettingView));
    // Looks through the log of the whole run, boot and settings window included, so one line with
    // this word is enough to fail.
    EXPECT_FALSE(world.log().Contains("template")) << "the main view's template has a fault";
}

TEST_F(MainViewTest, TheCharacterStandsInTheSecondChildOfTheView) {
    MainView* view = OpenMainView(world);
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->character, nullptr);
    // The parent is found by position: index 1 is the second child, so reordering the children in
    // the template would move the character.
    EXPECT_EQ(view->character->transform().parent(), &view->gameObject().children()[1]->transform());
    EXPECT_EQ(view->character->transform().localPosition, engine::Vector3::Zero());
    // True only if each parent up to the root is active too, not just the character itself.
    EXPECT_TRUE(view->character->activeInHierarchy());
}

// The dev server with its remote configuration replaced by `remoteConfig`.
class MainViewLoginTest : public ::testing::Test {
protected:
    // A null pointer means no arguments, and the server runs on its shipped settings. Otherwise
    // the shipped file is copied with its RemoteConfig replaced as a whole, not merged: a switch
    // missing from the argument is missing from the login answer too.
    static std::vector<std::string> SettingsWith(const testing_support::TempDir& dir, const nlohmann::json* remoteConfig) {
        if (!remoteConfig) return {};
        std::ifstream in(std::string(PLATEFUL_RESOURCES_DIR) + "/Settings/DevServer.json");
        nlohmann::json settings = nlohmann::json::parse(in);
        settings["RemoteConfig"] = *remoteConfig;
        const std::string path = dir.path() + "/DevServer.json";
        // The unnamed stream is flushed and closed at the end of this statement, so the file is
        // complete before its path goes to the server.
        std::ofstream(path) << settings.dump();
        return {"--settings", path};
    }

    void Start(const nlohmann::json* remoteConfig) {
        server = std::make_unique<testing_support::DevServerProcess>(testing_support::DevServerBinary(),
                                                                     SettingsWith(settingsDir, remoteConfig));
        ASSERT_TRUE(server->running()) << server->error();
        // The server's clock agrees with the game's, so no clock warning covers the screen.
        ASSERT_EQ(server->Call("POST", "/__test/clock", {{"epoch_ms", world.clock().UtcMillis()}}).status, 200);
        // Has to precede the boot, so that the login goes to this server.
        NetworkManager::SetServerOverride(server->authority());
        UIEventSystem::Install();
        testing_support::MarkGuideDone();
    }
    // Start changed process-wide state, which would otherwise reach the next test. The world and
    // the server still exist here, as the fixture's members are destroyed only after TearDown.
    void TearDown() override { testing_support::TestWorld::ResetProcess(); }

    // The login answer waits at the server until ReleaseLogin(), so the main view surely opens
    // first; the long delay only bounds a test that never releases it.
    void HoldLogin() { server->SetDelayMs(60000); }
    void ReleaseLogin() { server->SetDelayMs(0); }

    // Call it only after the boot has begun the login: before that isLogining may be false already
    // and the wait would end at once. A login that ended in failure also stops the wait, so the
    // success flag decides the result.
    bool WaitForLogin() {
        return world.PumpUntil([] { return !LoginHelper::Instance().isLogining; }, 5000ms) &&
               LoginHelper::Instance().isLoginSuccess;
    }

    // Members are destroyed in reverse order: the server goes first and this folder last, so the
    // settings file outlives the process that was given it.
    testing_support::TempDir settingsDir;
    testing_support::TestWorld world;
    std::unique_ptr<testing_support::DevServerProcess> server;
};

TEST_F(MainViewLoginTest, ALateLoginWithTheSwitchOnShowsTheCashOutButtonWithoutReopening) {
    Start(nullptr);  // the shipped settings: IsShowRedeem true
    HoldLogin();
    MainView* view = OpenMainView(world);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(LoginHelper::Instance().isLogining) << "the login answered before the main view opened";
    EXPECT_FALSE(view->_RedeemBtn->activeSelf());
    ReleaseLogin();
    ASSERT_TRUE(WaitForLogin());
    EXPECT_TRUE(view->_RedeemBtn->activeSelf());
    // The same instance as before the login, so the button appeared on the open view and not on a
    // new one.
    EXPECT_EQ(TheMainView(), view);
    // The button opens the cash-out window over the main screen.
    Tap(world, *view->_RedeemBtn);
    EXPECT_TRUE(GameUIUtils::HasShowWindow(WindowID::RedeemView));
    EXPECT_TRUE(GameUIUtils::HasShowWindow(WindowID::MainView));
}

TEST_F(MainViewLoginTest, ALoginWithTheSwitchOffHidesTheCashOutButtonAgain) {
    const nlohmann::json config = {{"switch_config", {{"IsShowIntersAds", false}, {"IsShowRedeem", false}}}};
    Start(&config);
    MainView* view = OpenMainView(world);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(WaitForLogin());
    // Forced visible so that the message has something to hide; the button would be hidden at this
    // point anyway.
    view->_RedeemBtn->SetActive(true);
    // Repeats the login's message without a body, so the view has to take the switches from the
    // stored login data.
    Message::MessageManager::Instance().SendMessage(Message::MessageName::LoginSuccessAction);
    EXPECT_FALSE(view->_RedeemBtn->activeSelf());
}

TEST_F(MainViewLoginTest, ALoginWithoutSwitchesLeavesTheCashOutButtonAsItWas) {
    // Has no switch_config at all, which is a different case from switches that are set to false.
    const nlohmann::json config = {{"custom_config", {{"IntersAdInterval", 3}}}};
    Start(&config);
    HoldLogin();
    MainView* view = OpenMainView(world);
    ASSERT_NE(view, nullptr);
    ReleaseLogin();
    ASSERT_TRUE(WaitForLogin());
    ASSERT_TRUE(NetworkDataManager::Instance().loginModel.has_value());
    EXPECT_FALSE(NetworkDataManager::Instance().loginModel->config.switch_config.has_value());
    EXPECT_FALSE(view->_RedeemBtn->activeSelf()) << "hidden at first show, and left so";
    // The opposite starting state: the button stayed hidden above and must now stay visible, so
    // the view really leaves it alone.
    view->_RedeemBtn->SetActive(true);
    Message::MessageManager::Instance().SendMessage(Message::MessageName::LoginSuccessAction);
    EXPECT_TRUE(view->_RedeemBtn->activeSelf()) << "a login without switches changes nothing";
}

}  // namespace
