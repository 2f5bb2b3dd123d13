// The settings window's invitation code as a player uses it: tap the field, type a code, tap
// submit, against the dev server's own record of who invited whom.
#include "E2eTest.h"

#include "engine/core/GameObject.h"
#include "engine/ui/BoxCollider.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/widgets/UIInput.h"
#include "game/network/NetworkDataManager.h"
#include "game/network/UserBaseInfoManager.h"
#include "game/network/UserType.h"
#include "game/persistence/LocalPrefsManager.h"
#include "game/ui/facade/GameUIUtils.h"
#include "game/ui/manager/UICenterMasterManager.h"
#include "game/ui/smallwindows/HintStr.h"
#include "game/ui/smallwindows/HintView.h"
#include "game/ui/smallwindows/SettingView.h"

namespace e2e_test {
namespace {

constexpr const char* kFriendUid = "friend-e2e";

class InvitationCodeFlowTest : public E2eTest {
protected:
    void SetUp() override {
        E2eTest::SetUp();
        ASSERT_TRUE(BootAndLogin());
        uid = LocalPrefsManager::Instance().UserId();
        const nlohmann::json other = server.CreateUser(kFriendUid, UserBaseInfoManager::Instance().AppID());
        ASSERT_TRUE(other.is_object());
        friendCode = other["ref_code"].get<std::string>();
        // The loading screen hands over to the main view, then the player opens the settings
        // and its open animation plays out.
        world.Step(8, 0.5);
        ASSERT_TRUE(GameUIUtils::HasShowWindow(WindowID::MainView));
        GameUIUtils::ShowWindow(WindowID::SettingView);
        world.Step(32, 1.0 / 64.0);
        ASSERT_NE(Settings(), nullptr);
    }

    static WindowBase* Settings() {
        return UICenterMasterManager::Instance().GetGameWindowScript<WindowBase>(WindowID::SettingView);
    }
    static std::string HintText() {
        auto* hint = UICenterMasterManager::Instance().GetGameWindowScript<HintView>(WindowID::HintView);
        return hint && hint->label ? hint->label->text : std::string();
    }
    static engine::GameObject* Part(const char* name) { return Settings()->FindObject(name); }

    // A press and release on the object where it is drawn; it must be the topmost thing there.
    static void Tap(const char* name) { testing_support::Tap(Part(name), name); }

    // Types `code` into the field and submits it; the wait screen covers the request.
    void Submit(const std::string& code) {
        Tap(SettingView::INVITE_CODE_INPUT);
        world.Step(1, 0.0);
        engine::UIEventSystem::Text(code);
        ASSERT_EQ(Part(SettingView::INVITE_CODE_INPUT)->GetComponent<engine::UIInput>()->value(), code);
        Tap(SettingView::SUBMIT_BUTTON);
        EXPECT_TRUE(GameUIUtils::HasShowWindow(WindowID::WaitingView));
        ASSERT_TRUE(PumpUntil([] { return Idle() && !GameUIUtils::HasShowWindow(WindowID::WaitingView); }));
        world.Step(1, 0.0);  // work queued by the answer starts
    }

    bool FieldOpen() { return Part(SettingView::INVITE_CODE_INPUT)->GetComponent<engine::BoxCollider>()->enabled; }

    std::string uid;
    std::string friendCode;
};

TEST_F(InvitationCodeFlowTest, AFriendsCodeIsAcceptedStoredLockedAndTheUserTypeAskedAgain) {
    Submit(friendCode);
    EXPECT_EQ(HintText(), HintStr::InputInvitationCodeSuccess);
    EXPECT_EQ(LocalPrefsManager::Instance().SubmitInviteCode(), friendCode);
    EXPECT_EQ(server.User(uid)["invited_by"], kFriendUid);
    EXPECT_FALSE(FieldOpen());

    // The server has re-classified the player; the game asks 5 s of game time later.
    server.SetUserType(uid, "u_money");
    world.Step(1, NetworkDataManager::kUserTypeDelaySeconds - 0.1);
    EXPECT_TRUE(Idle());
    EXPECT_EQ(server.Served("GET", "/zr_auth/utype"), 0u);
    world.Step(1, 0.2);
    ASSERT_TRUE(PumpUntilIdle());
    EXPECT_EQ(WaitServed("GET", "/zr_auth/utype", 1), 1u);
    EXPECT_EQ(LocalPrefsManager::Instance().CurrentUserType(), static_cast<int>(UserType::MoneyUser));
}

TEST_F(InvitationCodeFlowTest, ThePlayersOwnCodeIsRefusedAndTheFieldStaysOpen) {
    Submit(LocalPrefsManager::Instance().InviteCode());
    EXPECT_EQ(HintText(), HintStr::InputInvitationCodeFail);
    EXPECT_TRUE(LocalPrefsManager::Instance().SubmitInviteCode().empty());
    EXPECT_TRUE(server.User(uid)["invited_by"].is_null());
    EXPECT_TRUE(FieldOpen());
    world.Step(2, 5.0);
    EXPECT_EQ(server.Served("GET", "/zr_auth/utype"), 0u);
}

}  // namespace
}  // namespace e2e_test
