// The small windows driven the way a player meets them: the loading screen's bar and hand-over
// to the main view, the toast hint, the settings switches and invitation code, the video
// loading screen's outcome and the rate-us store page. Steps of 1/64 s keep game time exact.
#include "Input.h"
#include "LocalHttpServer.h"
#include "TableValues.h"
#include "TestWorld.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/platform/HttpClient.h"
#include "engine/ui/BoxCollider.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "engine/ui/tween/Motion.h"
#include "engine/ui/tween/TweenComponents.h"
#include "engine/ui/widgets/UIInput.h"
#include "engine/ui/widgets/UIPopupList.h"
#include "engine/ui/widgets/WidgetComponents.h"
#include "game/ads/VideoLoadingModel.h"
#include "game/core/dispatch/MainDispatcher.h"
#include "game/network/NetworkManager.h"
#include "game/persistence/LocalPrefsManager.h"
#include "game/runtime/access/AccessSettings.h"
#include "game/runtime/sound/SoundManager.h"
#include "game/ui/GameUIComponents.h"
#include "game/ui/facade/GameUIUtils.h"
#include "game/ui/manager/UICenterMasterManager.h"
#include "game/ui/smallwindows/HintHelper.h"
#include "game/ui/smallwindows/HintStr.h"
#include "game/ui/smallwindows/HintView.h"
#include "game/ui/smallwindows/LoadingView.h"
#include "game/ui/smallwindows/NetLoadingView.h"
#include "game/ui/smallwindows/RateUsView.h"
#include "game/ui/smallwindows/SettingView.h"
#include "game/ui/smallwindows/SmallWindowComponents.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>

namespace {

// The tests open small windows in a simulated world, act on them by tapping named objects or
// calling their components, and read labels, stored preferences, sound state and the log. Install
// registers the component types and the event system and has to run again after a restart of the
// world. Open waits for the opening animation, so a tap lands where the object ends up. Tests that
// need exact timing show the window directly and count frames; the invitation code tests also wait
// in real time for a local server.
constexpr double kSmallWindowFrame = 1.0 / 64.0;

class SmallWindowsTest : public ::testing::Test {
protected:
    void SetUp() override { Install(); }

    // Kept apart from SetUp so that tests can call it again after world.Restart, before they open
    // a window in the restarted world.
    static void Install() {
        engine::RegisterTweenComponents();
        engine::RegisterWidgetComponents();
        RegisterGameUIComponents();
        RegisterSmallWindowComponents();
        engine::UIEventSystem::Install();
    }

    template <typename T = UIWindowBase>
    static T* Window(WindowID id) {
        return UICenterMasterManager::Instance().GetGameWindowScript<T>(id);
    }

    static bool Shown(WindowID id) { return GameUIUtils::HasShowWindow(id); }

    // Opens a window and lets its open animation finish, so its buttons sit where the player sees them.
    void Open(WindowID id, std::shared_ptr<BaseWindowContextData> context = nullptr) {
        GameUIUtils::ShowWindow(id, std::move(context));
        // Half a second covers the opening animation; tapping earlier could aim at an object that
        // is still growing into place.
        world.StepSeconds(0.5, kSmallWindowFrame);
    }

    // Taps the named object of a shown window at its place on screen.
    void Tap(WindowID id, const std::string& name) { Tap(testing_support::FindInWindow(id, name), name); }
    void Tap(engine::GameObject* object, const std::string& name) { testing_support::Tap(world, object, kSmallWindowFrame, name); }

    // Finds a component by the name of its object. It returns null when the window is not open,
    // the object is missing or the component is not on it. Most callers use the result directly,
    // so they may ask only about a window that is open.
    template <typename T>
    static T* Part(WindowID id, const std::string& name) {
        auto* window = Window<WindowBase>(id);
        engine::GameObject* object = window ? window->FindObject(name) : nullptr;
        return object ? object->GetComponent<T>() : nullptr;
    }

    testing_support::TestWorld world;
};

// The fill is elapsed time over 3 s until it passes 98 %, where it jumps to full. 188 frames are
// 2.9375 s or 97.9 %, still in proportion; one more frame gives 98.4 % and shows 1. The hand-over
// waits for the whole 3 s.
TEST_F(SmallWindowsTest, LoadingBarFillsOverThreeSecondsThenOpensTheMainViewOnce) {
    GameUIUtils::ShowWindow(WindowID::Loading);
    auto* loading = Window<LoadingView>(WindowID::Loading);
    ASSERT_NE(loading, nullptr);
    ASSERT_NE(loading->loadingBar, nullptr);

    world.Step(96, kSmallWindowFrame);  // 1.5 s
    EXPECT_FLOAT_EQ(loading->loadingBar->fillAmount, 0.5f);
    world.Step(92, kSmallWindowFrame);  // 2.9375 s: just under 98 %
    EXPECT_FLOAT_EQ(loading->loadingBar->fillAmount, 2.9375f / 3.0f);
    world.Step(1, kSmallWindowFrame);  // 2.953125 s: past 98 %, shown full while still loading
    EXPECT_FLOAT_EQ(loading->loadingBar->fillAmount, 1.0f);
    // A full bar is not the signal for the hand-over: the main view has to stay away for the last
    // 3 frames.
    EXPECT_FALSE(Shown(WindowID::MainView));

    world.Step(3, kSmallWindowFrame);  // 3.0 s exactly
    // 96 + 92 + 1 + 3 = 192 frames, exactly 3 s. The main view appears, the loading screen hides
    // and the music starts within the same frame.
    EXPECT_TRUE(Shown(WindowID::MainView));
    EXPECT_FALSE(Shown(WindowID::Loading));
    EXPECT_TRUE(SoundManager::Instance()._BgmPlayer.isPlaying());

    world.StepSeconds(2, kSmallWindowFrame);
    // Two further seconds would let a repeated hand-over show up as a second log entry.
    EXPECT_EQ(world.log().Count("open_page window_name=MainView"), 1u);
    // By now the loading window is gone from the manager altogether, not just hidden.
    EXPECT_EQ(Window(WindowID::Loading), nullptr);
}

TEST_F(SmallWindowsTest, ASecondHintReplacesTheFirstAndStaysUpForItsFullTime) {
    HintHelper::ShowHintView(HintStr::NotEmptyPlateStr);
    world.Step(1, kSmallWindowFrame);
    ASSERT_TRUE(Shown(WindowID::HintView));
    EXPECT_EQ(Window<HintView>(WindowID::HintView)->label->text, HintStr::NotEmptyPlateStr);

    // 1.5 s in: the first hint is still fading out when its own time runs out.
    world.Step(95, kSmallWindowFrame);
    HintHelper::ShowHintView(HintStr::Quick_Buy_Tips);
    world.Step(1, kSmallWindowFrame);
    EXPECT_EQ(Window<HintView>(WindowID::HintView)->label->text, HintStr::Quick_Buy_Tips);

    world.Step(98, kSmallWindowFrame);  // 1.55 s into the second hint, long past the first one's time
    // 1 + 98 frames since the second hint. Had it kept the first one's timer, it would have closed
    // long before.
    EXPECT_TRUE(Shown(WindowID::HintView));
    EXPECT_EQ(Window<HintView>(WindowID::HintView)->label->text, HintStr::Quick_Buy_Tips);

    world.Step(6, kSmallWindowFrame);  // 1.64 s into the second hint
    // Six more frames make 105, or 1.64 s, so the hint's time runs out between 99 and 105 frames.
    EXPECT_FALSE(Shown(WindowID::HintView));
    world.StepSeconds(0.5, kSmallWindowFrame);
    // Looked up by object name, so this shows the object itself is gone and not merely marked as
    // hidden.
    EXPECT_EQ(engine::GameObject::Find("HintView"), nullptr);
}

TEST_F(SmallWindowsTest, AnEmptyHintIsReportedAndStillShown) {
    HintHelper::ShowHintView("");
    world.Step(1, kSmallWindowFrame);
    EXPECT_TRUE(world.log().Contains("hintStr cannot be null"));
    EXPECT_TRUE(Shown(WindowID::HintView));
}

TEST_F(SmallWindowsTest, MusicAndSoundSwitchesFlipAndSurviveARestart) {
    struct Case {
        const char* button;
        const char* onMark;
        const char* offMark;
        const char* label;
        // Two getters per switch: one asks the running sound manager, the other the stored
        // preferences. A flip that reached just one of them would be caught.
        bool (SoundManager::*live)() const;
        bool (LocalPrefsManager::*saved)();
    };
    const Case cases[] = {
        {SettingView::MUSIC_BUTTON, SettingView::MUSIC_ON, SettingView::MUSIC_OFF, SettingView::MUSIC_LABEL,
         &SoundManager::MusicIsOpen, &LocalPrefsManager::MusicIsOpen},
        {SettingView::SOUND_BUTTON, SettingView::SOUND_ON, SettingView::SOUND_OFF, SettingView::SOUND_LABEL,
         &SoundManager::SoundIsOpen, &LocalPrefsManager::SoundIsOpen},
    };
    // Each pass ends with the switch on again and the window closed, so the next one also starts
    // from ON.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        Open(WindowID::SettingView);
        EXPECT_EQ(Part<engine::UILabel>(WindowID::SettingView, c.label)->text, "ON");
        Tap(WindowID::SettingView, c.button);
        EXPECT_FALSE((SoundManager::Instance().*c.live)());
        EXPECT_FALSE((LocalPrefsManager::Instance().*c.saved)());
        EXPECT_EQ(Part<engine::UILabel>(WindowID::SettingView, c.label)->text, "OFF");
        EXPECT_FALSE(Window<WindowBase>(WindowID::SettingView)->FindObject(c.onMark)->activeSelf());
        EXPECT_TRUE(Window<WindowBase>(WindowID::SettingView)->FindObject(c.offMark)->activeSelf());

        // The restart discards the running state, so an OFF seen afterwards can only come from the
        // saved preferences.
        world.Restart(false);
        Install();
        EXPECT_FALSE((SoundManager::Instance().*c.live)());
        Open(WindowID::SettingView);
        EXPECT_EQ(Part<engine::UILabel>(WindowID::SettingView, c.label)->text, "OFF");
        // The second tap has to turn it on again, which shows that the switch starts from the
        // loaded state and not from a default.
        Tap(WindowID::SettingView, c.button);
        EXPECT_TRUE((LocalPrefsManager::Instance().*c.saved)());
        EXPECT_EQ(Part<engine::UILabel>(WindowID::SettingView, c.label)->text, "ON");
        GameUIUtils::CloseWindow(WindowID::SettingView);
        world.StepSeconds(0.5, kSmallWindowFrame);
    }
}

TEST_F(SmallWindowsTest, AccessibilityChoicesReachTheSoundAndTheTweensAndSurviveARestart) {
    auto& sound = SoundManager::Instance();
    // Music has to be playing so that the backend has a player whose volume can be read below.
    sound.PlayBackGroudMusic();
    Open(WindowID::SettingView);
    Tap(WindowID::SettingView, SettingView::ACCESS_BUTTON);
    auto* window = Window<WindowBase>(WindowID::SettingView);
    EXPECT_TRUE(window->FindObject(SettingView::ACCESS_PANEL)->activeInHierarchy());
    EXPECT_FALSE(window->FindObject(SettingView::MUSIC_BUTTON)->activeInHierarchy()) << "the rows behind take no tap";

    // Steps of 10 %, held inside 0..100 at both ends.
    for (int i = 0; i < 3; ++i) Tap(WindowID::SettingView, SettingView::MUSIC_VOLUME_DOWN);
    // Three steps down from 100 give 70. Label, stored preference and the playing music must all
    // agree on it.
    EXPECT_EQ(Part<engine::UILabel>(WindowID::SettingView, SettingView::MUSIC_VOLUME_LABEL)->text, "70%");
    EXPECT_EQ(LocalPrefsManager::Instance().MusicVolume(), 70);
    // The volume is missing when the backend does not know the player. The -1 turns that into a
    // failed comparison with 0.7.
    EXPECT_FLOAT_EQ(engine::Audio::backend().volumeOf(sound._BgmPlayer.id()).value_or(-1), 0.7f);
    // Ten taps reach 0 and two more are held there. Without the limit the level would be -20, and
    // the five taps up would end at 30 instead of 50.
    for (int i = 0; i < 12; ++i) Tap(WindowID::SettingView, SettingView::SOUND_VOLUME_DOWN);
    EXPECT_EQ(sound.SoundVolume(), 0);
    for (int i = 0; i < 5; ++i) Tap(WindowID::SettingView, SettingView::SOUND_VOLUME_UP);
    EXPECT_EQ(Part<engine::UILabel>(WindowID::SettingView, SettingView::SOUND_VOLUME_LABEL)->text, "50%");

    // Effects are played at their volume; the switches (what M flips) leave both levels alone.
    world.StepSeconds(0.2, kSmallWindowFrame);
    // Discards sounds recorded so far, so the button click below is the single entry.
    engine::Audio::ClearPlayed();
    sound.PlayButtonClickMusic();
    ASSERT_EQ(engine::Audio::played().size(), 1u);
    EXPECT_FLOAT_EQ(engine::Audio::played().front().volume, 0.5f);
    // Off and on again. The music has to come back at 0.7, not at full volume.
    sound.ChangeMusicState();
    sound.ChangeMusicState();
    EXPECT_EQ(sound.MusicVolume(), 70);
    EXPECT_FLOAT_EQ(engine::Audio::backend().volumeOf(sound._BgmPlayer.id()).value_or(-1), 0.7f);

    Tap(WindowID::SettingView, SettingView::REDUCED_MOTION_BUTTON);
    Tap(WindowID::SettingView, SettingView::KEEP_OPEN_BUTTON);
    EXPECT_TRUE(engine::Motion::reduced());
    EXPECT_TRUE(AccessSettings::KeepWindowsOpen());
    EXPECT_EQ(Part<engine::UILabel>(WindowID::SettingView, SettingView::REDUCED_MOTION_LABEL)->text, "ON");

    // Text size: 100, 125, 150 and held there; every open label lays out at the new size at once.
    auto* caption = Part<engine::UILabel>(WindowID::SettingView, "TextSizeCaption");
    // The size at 100 %, read before any change, so the growth at 150 % has something to be
    // compared with.
    const int designed = caption->finalFontSize();
    Tap(WindowID::SettingView, SettingView::TEXT_SIZE_DOWN);
    EXPECT_EQ(AccessSettings::TextScale(), 100) << "held at the smallest";
    // The first two taps give 125 and 150; the third is held at 150. The tap down after it
    // therefore lands on 125, which is the value expected after the restart.
    for (int i = 0; i < 3; ++i) Tap(WindowID::SettingView, SettingView::TEXT_SIZE_UP);
    EXPECT_EQ(Part<engine::UILabel>(WindowID::SettingView, SettingView::TEXT_SIZE_LABEL)->text, "150%");
    EXPECT_GT(caption->finalFontSize(), designed);
    Tap(WindowID::SettingView, SettingView::TEXT_SIZE_DOWN);
    EXPECT_EQ(LocalPrefsManager::Instance().TextScale(), 125);
    EXPECT_FLOAT_EQ(engine::UILabel::textScale(), 1.25f);

    Tap(WindowID::SettingView, SettingView::ACCESS_BACK_BUTTON);
    EXPECT_FALSE(window->FindObject(SettingView::ACCESS_PANEL)->activeInHierarchy());
    EXPECT_TRUE(window->FindObject(SettingView::MUSIC_BUTTON)->activeInHierarchy());

    world.Restart(false);
    Install();
    // Checked before a window is opened, so the saved choices must take effect at start-up and not
    // when the settings are shown.
    EXPECT_TRUE(engine::Motion::reduced()) << "applied as the store opens";
    EXPECT_FLOAT_EQ(engine::UILabel::textScale(), 1.25f);
    EXPECT_EQ(SoundManager::Instance().MusicVolume(), 70);
    EXPECT_EQ(SoundManager::Instance().SoundVolume(), 50);
    Open(WindowID::SettingView);
    Tap(WindowID::SettingView, SettingView::ACCESS_BUTTON);
    EXPECT_EQ(Part<engine::UILabel>(WindowID::SettingView, SettingView::KEEP_OPEN_LABEL)->text, "ON");
    EXPECT_EQ(Part<engine::UILabel>(WindowID::SettingView, SettingView::MUSIC_VOLUME_LABEL)->text, "70%");
}

// A stored size the settings do not offer (an edited or damaged save) reads as the designed one.
TEST_F(SmallWindowsTest, AStoredTextSizeNotOfferedReadsAsTheDesignedSize) {
    // A value is kept or replaced by 100, never rounded: 130 lies next to 125 but still reads as
    // 100. Negative, zero and oversized values end the same way.
    for (const auto& [stored, read] : {std::pair{150, 150}, {130, 100}, {0, 100}, {-125, 100}, {1000, 100}}) {
        LocalPrefsManager::Instance().SetTextScale(stored);
        // The stored value is read at start-up, so the restart is what puts it through the check.
        world.Restart(false);
        Install();
        EXPECT_EQ(AccessSettings::TextScale(), read) << stored;
        EXPECT_FLOAT_EQ(engine::UILabel::textScale(), static_cast<float>(read) / 100.0f) << stored;
    }
}

TEST_F(SmallWindowsTest, AStoredVolumeOffTheStepsIsReadOntoThem) {
    // Volumes are rounded to the nearest 10 and held within 0 to 100: 34 becomes 30, 35 goes up to
    // 40, -40 becomes 0 and 250 becomes 100.
    const std::pair<int, int> cases[] = {{-40, 0}, {34, 30}, {35, 40}, {100, 100}, {250, 100}};
    for (const auto& [stored, read] : cases) {
        LocalPrefsManager::Instance().SetSoundVolume(stored);
        world.Restart(false);
        Install();
        EXPECT_EQ(SoundManager::Instance().SoundVolume(), read) << stored;
    }
}

TEST_F(SmallWindowsTest, WithReducedMotionAWindowFadesInWithoutItsBounce) {
    for (const bool reduced : {false, true}) {
        SCOPED_TRACE(reduced);
        AccessSettings::SetReducedMotion(reduced);
        GameUIUtils::ShowWindow(WindowID::SettingView);
        // Two frames, about 0.03 s, are early enough to catch the animation under way in both
        // modes.
        world.Step(2, kSmallWindowFrame);
        engine::GameObject* content = Window<WindowBase>(WindowID::SettingView)->FindObject("Content");
        const float scale = content->transform().localScale.x;
        if (reduced) {
            EXPECT_FLOAT_EQ(scale, 1.0f) << "in place from the first frame";
            EXPECT_LT(content->GetComponent<engine::UIWidget>()->alpha, 1.0f) << "fading in";
        } else {
            EXPECT_LT(scale, 1.0f) << "the usual grow";
        }
        // By 18 frames, about 0.28 s, both modes have reached the same end state of full size and
        // full opacity.
        world.StepSeconds(0.25, kSmallWindowFrame);
        EXPECT_FLOAT_EQ(content->transform().localScale.x, 1.0f);
        EXPECT_FLOAT_EQ(content->GetComponent<engine::UIWidget>()->alpha, 1.0f);
        GameUIUtils::CloseWindow(WindowID::SettingView);
        // Lets the closing finish, so the second pass opens the window anew and does not meet one
        // that is still fading.
        world.StepSeconds(0.5, kSmallWindowFrame);
    }
}

TEST_F(SmallWindowsTest, AHintClosesOnItsTimerUnlessWindowsAreKeptOpen) {
    for (const bool keep : {false, true}) {
        SCOPED_TRACE(keep);
        // Set before the hint is shown, so the choice is in force for the hint's whole life.
        AccessSettings::SetKeepWindowsOpen(keep);
        HintHelper::ShowHintView(HintStr::NotEmptyPlateStr);
        // Far beyond the 1.64 s a hint normally lasts, so one still shown here is waiting for the
        // player.
        world.StepSeconds(5, kSmallWindowFrame);
        EXPECT_EQ(Shown(WindowID::HintView), keep);
        if (keep) {
            Tap(WindowID::HintView, HintView::CONTENT);
            world.StepSeconds(0.5, kSmallWindowFrame);
            EXPECT_FALSE(Shown(WindowID::HintView)) << "a tap dismisses the waiting hint";
        }
    }
}

TEST_F(SmallWindowsTest, SettingsShowThePlayersDataAndAnAcceptedCodeLocked) {
    auto& prefs = LocalPrefsManager::Instance();
    // The preferences are filled before the window opens, and the labels are then expected to show
    // them without a further refresh.
    prefs.SetRid("482913");
    prefs.SetUserLevel(2);
    const int need = testing_support::LevelUpExp(2);
    // Integer division drops a remainder, and the expected fill below repeats it. With a need of
    // 25, both sides would use 12 / 25 = 0.48.
    prefs.SetCurrentUserExp(need / 2);  // half way to level 3
    prefs.SetInviteCode("MYCODE");
    prefs.SetSubmitInviteCode("FRIEND7");
    Open(WindowID::SettingView);

    EXPECT_EQ(Part<engine::UILabel>(WindowID::SettingView, SettingView::ID_LABEL)->text, "ID:482913");
    EXPECT_EQ(Part<engine::UILabel>(WindowID::SettingView, SettingView::LEVEL_LABEL)->text, "lv.2");
    EXPECT_FLOAT_EQ(Part<engine::UISprite>(WindowID::SettingView, SettingView::LEVEL_BAR)->fillAmount,
                    static_cast<float>(need / 2) / static_cast<float>(need));
    EXPECT_EQ(Part<engine::UILabel>(WindowID::SettingView, SettingView::INVITE_CODE_LABEL)->text, "MYCODE");
    EXPECT_EQ(Part<engine::UIInput>(WindowID::SettingView, SettingView::INVITE_CODE_INPUT)->value(), "FRIEND7");
    // A stored submitted code locks the entry: the field takes no taps, and the button turns grey.
    EXPECT_FALSE(Part<engine::BoxCollider>(WindowID::SettingView, SettingView::INVITE_CODE_INPUT)->enabled);
    EXPECT_TRUE(Part<engine::UISprite>(WindowID::SettingView, SettingView::SUBMIT_BUTTON)->isGrey());
}

TEST_F(SmallWindowsTest, ChoosingALanguageRetextsTheLocalizedLabels) {
    Open(WindowID::SettingView);
    auto* caption = Part<engine::UILabel>(WindowID::SettingView, "VersionCaption");
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text, "Version");

    Tap(WindowID::SettingView, "LanguageList");
    auto* list = Part<engine::UIPopupList>(WindowID::SettingView, "LanguageList");
    ASSERT_TRUE(list->isOpen());
    // The entries exist only while the list is open, so the item is looked up after the tap on the
    // list.
    engine::GameObject* italian = list->listObject()->FindInChildren("Item 1");
    Tap(italian, "Item 1");
    // The list reports the entry's own value, which differs from the name of the tapped object.
    EXPECT_EQ(list->value(), "Italy");
    EXPECT_EQ(caption->text, "Versione");
}

TEST_F(SmallWindowsTest, SubmittingAnEmptyInvitationCodeShowsTheFailureHint) {
    Open(WindowID::SettingView);
    Tap(WindowID::SettingView, SettingView::SUBMIT_BUTTON);
    // No waiting screen means that an empty code is turned down on the spot, without a request
    // being started.
    EXPECT_FALSE(Shown(WindowID::WaitingView));
    ASSERT_TRUE(Shown(WindowID::HintView));
    EXPECT_EQ(Window<HintView>(WindowID::HintView)->label->text, HintStr::InputInvitationCodeFail);
    EXPECT_TRUE(LocalPrefsManager::Instance().SubmitInviteCode().empty());
}

// The submit goes to a loopback server that answers as the test says.
class InvitationCodeTest : public SmallWindowsTest {
protected:
    void SetUp() override {
        // The base set-up runs first, so components and events are ready; the override has to be
        // in place before a test submits a code.
        SmallWindowsTest::SetUp();
        NetworkManager::SetServerOverride(server.authority());
        MainDispatcher::Instance().Active();
    }
    // Closes the client's connections before the server stops.
    void TearDown() override { testing_support::TestWorld::ResetProcess(); }

    // Zero-length frames (no game time) until the request came back.
    bool PumpUntilAnswered() {
        // The deadline uses the real clock, because game time stands still in this loop and could
        // never run out.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        do {
            // A frame of length 0 lets the answer be handled without moving game timers, so the 5
            // s delay checked later still starts from zero.
            world.Step(1, 0.0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            // Gives up after 5 s and reports false, so a lost answer fails the test instead of
            // hanging it.
            if (std::chrono::steady_clock::now() > end) return false;
        } while (engine::HttpClient::Instance().InFlightCount() > 0 || Shown(WindowID::WaitingView));
        // Reached once no request is in flight and the waiting screen is gone. The second
        // condition matters because the answer may have arrived before the window has reacted to
        // it.
        return true;
    }

    void SubmitCode(const std::string& code) {
        Open(WindowID::SettingView);
        // The field is filled directly, not by typed keys; the submit itself goes through a real
        // tap.
        Part<engine::UIInput>(WindowID::SettingView, SettingView::INVITE_CODE_INPUT)->SetValue(code);
        Tap(WindowID::SettingView, SettingView::SUBMIT_BUTTON);
    }

    // A member of the derived fixture is destroyed before the base's world, so the server stops
    // first. TearDown therefore has to close the client's connections beforehand.
    testing_support::LocalHttpServer server;
};

TEST_F(InvitationCodeTest, AnAcceptedCodeIsStoredLockedAndTheUserTypeAskedAgain) {
    SubmitCode("FRIEND7");
    ASSERT_TRUE(PumpUntilAnswered());
    ASSERT_EQ(server.Count("/protected/zr_game_acts/invitation_code/"), 1u);
    // The first request received is the submit, and its body must carry the code as it was
    // entered.
    EXPECT_NE(server.requests().front().body.find("\"lk_code\":\"FRIEND7\""), std::string::npos);

    EXPECT_EQ(LocalPrefsManager::Instance().SubmitInviteCode(), "FRIEND7");
    EXPECT_EQ(Window<HintView>(WindowID::HintView)->label->text, HintStr::InputInvitationCodeSuccess);
    EXPECT_FALSE(Part<engine::BoxCollider>(WindowID::SettingView, SettingView::INVITE_CODE_INPUT)->enabled);
    EXPECT_TRUE(Part<engine::UISprite>(WindowID::SettingView, SettingView::SUBMIT_BUTTON)->isGrey());

    world.StepSeconds(4.9, kSmallWindowFrame);
    // 4.9 s after the answer the user type has not been asked for; 0.2 s later the delay of about
    // 5 s is over. Asking at once would fail here.
    EXPECT_EQ(server.Count("/zr_auth/utype"), 0u);
    world.StepSeconds(0.2, kSmallWindowFrame);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The request is on its way, but it reaches the server in real time, so the loop polls with
    // frames of length 0 until it arrives or 5 s pass.
    while (server.Count("/zr_auth/utype") == 0 && std::chrono::steady_clock::now() < end) {
        world.Step(1, 0.0);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(server.Count("/zr_auth/utype"), 1u);
}

TEST_F(InvitationCodeTest, ARefusedCodeShowsTheFailureHintAndKeepsTheFieldOpen) {
    // The handler is set before the submit, so the first answer is already the refusal with status
    // 400.
    server.SetHandler([](const testing_support::LocalHttpServer::Received&) {
        testing_support::LocalHttpServer::Reply reply;
        reply.status = 400;
        return reply;
    });
    SubmitCode("NOPE");
    ASSERT_TRUE(PumpUntilAnswered());
    EXPECT_EQ(Window<HintView>(WindowID::HintView)->label->text, HintStr::InputInvitationCodeFail);
    // A refused code must not be stored, since a stored one would lock the field at the next
    // opening. The collider stays enabled so that the player can try again.
    EXPECT_TRUE(LocalPrefsManager::Instance().SubmitInviteCode().empty());
    EXPECT_TRUE(Part<engine::BoxCollider>(WindowID::SettingView, SettingView::INVITE_CODE_INPUT)->enabled);
}

TEST_F(SmallWindowsTest, AnInvalidEmailIsRefusedAndTheStoredOneComesBack) {
    LocalPrefsManager::Instance().SetEmailAddress("chef@cafe.com");
    Open(WindowID::SettingView);
    auto* input = Part<engine::UIInput>(WindowID::SettingView, SettingView::EMAIL_INPUT);
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input->value(), "chef@cafe.com");

    // Setting the value alone stores nothing; Submit runs the check. This text has no dot in its
    // domain, so it is refused and the field returns to the stored address.
    input->SetValue("chef@cafe");
    input->Submit();
    EXPECT_EQ(Window<HintView>(WindowID::HintView)->label->text, HintStr::EmailInvalid);
    EXPECT_EQ(input->value(), "chef@cafe.com");

    input->SetValue("sous.chef@bistro.co.uk");
    input->Submit();
    EXPECT_EQ(LocalPrefsManager::Instance().EmailAddress(), "sous.chef@bistro.co.uk");
}

TEST_F(SmallWindowsTest, EmailPatternAcceptsAndRefusesAsTheRedeemFlowExpects) {
    // Spaces around the address are tolerated, spaces inside are not. The part after the last dot
    // passes with two to four letters here and fails with one or six. Letters outside ASCII are
    // accepted in the domain, including its ending.
    const std::pair<const char*, bool> cases[] = {
        {"a.b@c.com", true},    {"  a_b-c@d.e.org  ", true}, {"a@b", false},
        {"a@b.c", false},       {"a@b.abcdef", false},       {"@b.com", false},
        {"a b@c.com", false},   {"a@bücher.de", true},       {"koch@küche.café", true},
    };
    for (const auto& [text, valid] : cases) EXPECT_EQ(SettingView::IsValidEmail(text), valid) << text;
}

TEST_F(SmallWindowsTest, VideoLoadingScreenReportsExactlyOneOutcome) {
    int canShow = 0, failed = 0;
    auto model = std::make_shared<VideoLoadingModel>();
    model->OnRewardVideoCanShowNow = [&canShow] { ++canShow; };
    model->OnRewardVideoLoadingFailure = [&failed] { ++failed; };

    // Ready after one second: the next 0.3-second check ends the wait.
    bool ready = false;
    // The check holds a reference to the local flag, so changing the flag steers both halves of
    // the test.
    NetLoadingView::SetVideoReadyCheck([&ready] { return ready; });
    GameUIUtils::ShowWindow(WindowID::NetLoadingView, model);
    // 64 frames are 1 s. A check runs every 20 frames, the latest one at frame 60, so the flag
    // raised now is first seen at frame 80.
    world.Step(64, kSmallWindowFrame);
    ready = true;
    world.Step(16, kSmallWindowFrame);  // 1.25 s: the check after 1.0 is due at 1.25 (every 20 frames of 1/64)
    EXPECT_EQ(canShow, 1);
    EXPECT_FALSE(Shown(WindowID::NetLoadingView));
    // One more second shows that neither a later check nor the four-second limit reports again
    // after the window has closed.
    world.StepSeconds(1, kSmallWindowFrame);
    EXPECT_EQ(canShow, 1);
    EXPECT_EQ(failed, 0);

    // Never ready: one failure at four seconds.
    ready = false;
    // The same model is used again, so the counters carry on: canShow has to stay at 1 while
    // failed goes from 0 to 1.
    GameUIUtils::ShowWindow(WindowID::NetLoadingView, model);
    // 255 frames are 3.984 s, one short of the limit; the next frame reaches 4 s exactly.
    world.Step(255, kSmallWindowFrame);
    EXPECT_EQ(failed, 0);
    world.Step(1, kSmallWindowFrame);
    EXPECT_EQ(failed, 1);
    EXPECT_FALSE(Shown(WindowID::NetLoadingView));
    world.StepSeconds(1, kSmallWindowFrame);
    // Another second without a second failure shows that the limit fires once.
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(canShow, 1);
}

TEST_F(SmallWindowsTest, RateUsLogsTheStoreAddressAndCloses) {
    Open(WindowID::RateUsView);
    Tap(WindowID::RateUsView, RateUsView::YES_BUTTON);
    // The log line is the evidence that the tap led to the store page; the window then has to be
    // hidden with no further frames stepped.
    EXPECT_TRUE(world.log().Contains("RateUs: store page https://play.google.com/store/apps/details?id=com.plateful.game"));
    EXPECT_FALSE(Shown(WindowID::RateUsView));
}

TEST_F(SmallWindowsTest, OnlyPlainWebAddressesGoToTheSystem) {
    // The scheme may be written in capitals but must be http or https, and something has to follow
    // it. A space or a line break rules the address out, as does an empty text.
    const std::pair<const char*, bool> cases[] = {
        {"https://example.com/app", true}, {"HTTP://example.com", true},   {"https://", false},
        {"file:///etc/passwd", false},     {"javascript:alert(1)", false}, {"https://a b.com", false},
        {"https://a.com/\n", false},       {"", false},
    };
    for (const auto& [url, web] : cases) EXPECT_EQ(RateUsView::IsWebAddress(url), web) << url;
}

}  // namespace
