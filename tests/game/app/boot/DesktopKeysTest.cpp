// The desktop's shortcut keys as a player presses them, through the engine's event system:
// M turns music and sound off together and back on (the settings window's saved switches),
// F11 / Alt+Enter switch full screen, and each key's first use shows a hint once per player.
#include "Input.h"
#include "TestWorld.h"

#include "engine/core/GameObject.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/widgets/UIInput.h"
#include "game/persistence/LocalPrefsManager.h"
#include "game/runtime/sound/SoundManager.h"
#include "game/ui/base/WindowBase.h"
#include "game/ui/facade/GameUIUtils.h"
#include "game/ui/localization/Localization.h"
#include "game/ui/manager/UICenterMasterManager.h"
#include "game/ui/smallwindows/HintStr.h"
#include "game/ui/smallwindows/SettingView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::UIEventSystem;
using testing_support::TestWorld;

// A power of two, which a double holds exactly, so summed frame times pick up no rounding error:
// three seconds are exactly 192 of these frames.
constexpr double kKeysFrame = 1.0 / 64.0;

// Gives "" both when the hint window is not showing and when there is no HintLabel object, so the
// tests can read "" as "no hint". An object of that name is expected to carry a UILabel.
std::string ShownHint() {
    if (!GameUIUtils::HasShowWindow(WindowID::HintView)) return "";
    engine::GameObject* label = engine::GameObject::Find("HintLabel");
    return label ? label->GetComponent<engine::UILabel>()->text : "";
}

// Runs one frame after the key event, so the checks that follow see what the press has done by the
// end of that frame.
void Press(TestWorld& world, int key) {
    UIEventSystem::Key(key);
    world.Step(1, kKeysFrame);
}

// Lets a shown hint run out, so the next one is seen as new.
void WaitOutHint(TestWorld& world) {
    world.StepSeconds(3, kKeysFrame);
    ASSERT_EQ(ShownHint(), "");
}

// The key is not a plain flip of each switch. If either one is on, the press turns both off; only
// from both off does it turn both on.
TEST(DesktopKeysTest, MuteSilencesEverythingAudibleAndOnlyBringsBothBackWhenBothWereOff) {
    struct Case {
        bool music, sound;            // before the press
        bool musicAfter, soundAfter;  // saved and live after it
    };
    // These are the four states two switches can be in. With music on and sound off, flipping each
    // would give off and on; the expected result is off and off.
    const std::vector<Case> cases = {
        {true, true, false, false},
        {true, false, false, false},
        {false, true, false, false},
        {false, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("music ") + (c.music ? "on" : "off") + ", sound " + (c.sound ? "on" : "off"));
        TestWorld world = TestWorld::Booted();
        auto& sound = SoundManager::Instance();
        // The Change calls flip a switch and take no target value, so they run only where the
        // current state differs from the row's.
        if (sound.MusicIsOpen() != c.music) sound.ChangeMusicState();
        if (sound.SoundIsOpen() != c.sound) sound.ChangeSoundState();
        Press(world, UIEventSystem::KeyMute);
        EXPECT_EQ(sound.MusicIsOpen(), c.musicAfter);
        EXPECT_EQ(sound.SoundIsOpen(), c.soundAfter);
        // Asks the music player itself, since a switch could read "off" while the music went on
        // playing.
        EXPECT_EQ(sound._BgmPlayer.isPlaying(), c.musicAfter);
        // The saved switches are read after a restart, so they show what outlived the run.
        world.Restart();
        EXPECT_EQ(LocalPrefsManager::Instance().MusicIsOpen(), c.musicAfter) << "saved";
        EXPECT_EQ(LocalPrefsManager::Instance().SoundIsOpen(), c.soundAfter) << "saved";
    }
}

TEST(DesktopKeysTest, AnOpenSettingsWindowShowsWhatTheMuteKeyDid) {
    TestWorld world = TestWorld::Booted();
    GameUIUtils::ShowWindow(WindowID::SettingView);
    world.StepSeconds(0.5, kKeysFrame);
    auto* view = UICenterMasterManager::Instance().GetGameWindowScript<WindowBase>(WindowID::SettingView);
    ASSERT_NE(view, nullptr);
    auto label = [&](const char* name) { return view->FindObject(name)->GetComponent<engine::UILabel>()->text; };
    // The press below turns music off only if something was on before it, so the starting state is
    // pinned first.
    ASSERT_EQ(label(SettingView::MUSIC_LABEL), "ON");

    Press(world, UIEventSystem::KeyMute);
    EXPECT_EQ(label(SettingView::MUSIC_LABEL), "OFF");
    EXPECT_EQ(label(SettingView::SOUND_LABEL), "OFF");
    EXPECT_FALSE(view->FindObject(SettingView::MUSIC_ON)->activeSelf());
    EXPECT_TRUE(view->FindObject(SettingView::SOUND_OFF)->activeSelf());
    // This press finds both switches off, which is the one state that brings both back.
    Press(world, UIEventSystem::KeyMute);
    EXPECT_EQ(label(SettingView::MUSIC_LABEL), "ON");
    EXPECT_EQ(label(SettingView::SOUND_LABEL), "ON");
}

TEST(DesktopKeysTest, MTypedIntoATextFieldIsALetterNotTheMuteKey) {
    TestWorld world = TestWorld::Booted();
    GameUIUtils::ShowWindow(WindowID::SettingView);
    world.StepSeconds(0.5, kKeysFrame);
    engine::GameObject* field = testing_support::FindInWindow(WindowID::SettingView, SettingView::EMAIL_INPUT);
    ASSERT_NE(field, nullptr);
    // The field has to hold the selection before the letter arrives, and still hold it when the
    // key event follows.
    UIEventSystem::Select(field);
    UIEventSystem::Text("m");
    Press(world, UIEventSystem::KeyMute);  // the key event that comes with the letter
    EXPECT_EQ(field->GetComponent<engine::UIInput>()->value(), "m");
    // Had the key muted, both switches would read off here.
    EXPECT_TRUE(SoundManager::Instance().MusicIsOpen());
    EXPECT_TRUE(SoundManager::Instance().SoundIsOpen());
    EXPECT_EQ(ShownHint(), "");
}

TEST(DesktopKeysTest, EachKeysHintShowsOnItsFirstUseOnlyEvenAcrossRestarts) {
    TestWorld world = TestWorld::Booted();
    Press(world, UIEventSystem::KeyMute);
    EXPECT_EQ(ShownHint(), HintStr::MuteKeyHint);
    WaitOutHint(world);
    Press(world, UIEventSystem::KeyMute);
    EXPECT_EQ(ShownHint(), "") << "once is enough";

    // No window here, so nothing switches, but the player still learns what the key is for.
    Press(world, UIEventSystem::KeyFullScreen);
    EXPECT_FALSE(engine::RenderSystem::fullScreen());
    EXPECT_EQ(ShownHint(), HintStr::FullScreenKeyHint);
    WaitOutHint(world);

    world.Restart();
    Press(world, UIEventSystem::KeyMute);
    // The two presses are one frame apart, so a hint raised by either would still be showing at
    // the single check below.
    Press(world, UIEventSystem::KeyFullScreen);
    EXPECT_EQ(ShownHint(), "") << "a saved flag: once per player, not per run";
    EXPECT_TRUE(LocalPrefsManager::Instance().MuteKeyHintShown());
    EXPECT_TRUE(LocalPrefsManager::Instance().FullScreenKeyHintShown());
}

TEST(DesktopKeysTest, TheHintSpeaksThePlayersLanguage) {
    TestWorld world = TestWorld::Booted();
    ASSERT_TRUE(Localization::SetLanguage("German"));
    Press(world, UIEventSystem::KeyFullScreen);
    EXPECT_EQ(ShownHint(), "F11 oder Alt+Eingabe schaltet den Vollbildmodus aus und an");
    WaitOutHint(world);
    // The second language needs the other key, because the full screen hint was used up by the
    // German check.
    ASSERT_TRUE(Localization::SetLanguage("Italy"));
    Press(world, UIEventSystem::KeyMute);
    EXPECT_EQ(ShownHint(), "M spegne e riaccende musica e suoni");
}

}  // namespace
