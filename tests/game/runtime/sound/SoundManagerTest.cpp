// The sound manager: switches, the repeat rule, the merge delay, and which clip each shortcut
// plays, heard through the silent backend's record.
#include "TestWorld.h"

#include "engine/audio/Audio.h"
#include "engine/core/Time.h"
#include "game/persistence/LocalPrefsManager.h"
#include "game/runtime/sound/SoundManager.h"

#include <gtest/gtest.h>

using engine::Audio;
using engine::AudioEvent;
using testing_support::TestWorld;

namespace {

// The world is a member, so it is fully built before SetUp runs, and clearing the record there
// also drops whatever was played while it was being built. Each test therefore starts with an
// empty record, and exact counts such as "one event" hold.
class SoundManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Audio::UseSilent();
        Audio::ClearPlayed();
    }

    // Looked up again at every use, so a test that restarts the world holds no reference from
    // before the restart.
    static SoundManager& Sound() { return SoundManager::Instance(); }
    static std::size_t Plays(const std::string& clip) { return Audio::PlayCount(clip); }

    TestWorld world;
};

TEST_F(SoundManagerTest, EveryNameHasALoadedClip) {
    // Walks the names by number, so it relies on MusicName running without gaps from 0 to H5BG. A
    // name numbered after H5BG would not be checked here.
    for (int n = 0; n <= static_cast<int>(MusicName::H5BG); ++n) {
        const auto name = static_cast<MusicName>(n);
        const auto it = Sound().dicAudioClip.find(name);
        // The two ASSERTs come first because the lines below dereference the iterator and the
        // clip.
        ASSERT_NE(it, Sound().dicAudioClip.end()) << MusicNameText(name);
        ASSERT_NE(it->second, nullptr) << MusicNameText(name);
        EXPECT_EQ(it->second->name(), MusicNameText(name));
        EXPECT_GT(it->second->length(), 0.05) << MusicNameText(name);
    }
    // The looping test steps 30 s and counts on that being longer than this clip.
    EXPECT_NEAR(Sound().dicAudioClip.at(MusicName::Bgm)->length(), 24.0, 0.01);
    EXPECT_EQ(world.log().ErrorCount(), 0u);
}

TEST_F(SoundManagerTest, SameEffectIsDroppedWithinATenthOfASecond) {
    struct Case {
        double gap;
        std::size_t heard;
    };
    // With no gap both clicks fall in the same frame. Gaps of 0 and 0.05 s stay inside the tenth
    // of a second and leave one play, while 0.2 s is past it and gives two.
    for (const Case c : {Case{0.0, 1}, Case{0.05, 1}, Case{0.2, 2}}) {
        Audio::ClearPlayed();
        Sound().PlayButtonClickMusic();
        if (c.gap > 0) world.StepSeconds(c.gap);
        Sound().PlayButtonClickMusic();
        EXPECT_EQ(Plays("ClickBtn"), c.heard) << "gap " << c.gap;
        // Moves time past the repeat window. Without it the last click of one case would swallow
        // the first click of the next.
        world.StepSeconds(0.5);
    }
}

TEST_F(SoundManagerTest, RepeatRuleCountsGameTime) {
    // At double speed, 0.06 s of real time is 0.12 s of game time: both clicks are heard.
    engine::Time::SetTimeScale(2);
    Sound().PlayButtonClickMusic();
    // At normal speed these six frames, 0.06 s in all, would still be inside the window and the
    // second click would be dropped.
    world.Step(6, 0.01);
    Sound().PlayButtonClickMusic();
    EXPECT_EQ(Plays("ClickBtn"), 2u);
}

TEST_F(SoundManagerTest, DifferentEffectsInOneFrameBothPlay) {
    Sound().PlayButtonClickMusic();
    Sound().PlayOpenBoxMusic();
    // The click is still dropped although another effect came in between, so the rule must
    // remember more than the last effect played.
    Sound().PlayButtonClickMusic();
    EXPECT_EQ(Plays("ClickBtn"), 1u);
    EXPECT_EQ(Plays("OpenBox"), 1u);
}

TEST_F(SoundManagerTest, ShortcutsPlayTheirClipAtFullVolume) {
    struct Case {
        void (SoundManager::*shortcut)();
        const char* clip;
    };
    // No time passes between the cases, so each clip may stand in this table only once: a second
    // entry for the same clip would fall under the repeat rule and record nothing.
    const Case cases[] = {
        {&SoundManager::PlayButtonClickMusic, "ClickBtn"}, {&SoundManager::PlayUnlockNewFoodMusic, "UnlockNewFood"},
        {&SoundManager::PlayShowWindowMusic, "OpenWindow"}, {&SoundManager::PlayCloseWindowMusic, "CloseWindow"},
        {&SoundManager::PlayDragFoodMusic, "DragFood"},     {&SoundManager::PlayOpenBoxMusic, "OpenBox"},
        {&SoundManager::PlaySpinDoneMusic, "SpinDone"},
    };
    for (const Case& c : cases) {
        Audio::ClearPlayed();
        (Sound().*c.shortcut)();
        // An ASSERT, because front() on an empty record would be undefined.
        ASSERT_EQ(Audio::played().size(), 1u) << c.clip;
        const AudioEvent& e = Audio::played().front();
        EXPECT_EQ(e.kind, AudioEvent::Kind::OneShot) << c.clip;
        EXPECT_EQ(e.clip, c.clip);
        EXPECT_EQ(e.source, "NormalMusicPlayer") << c.clip;
        EXPECT_FLOAT_EQ(e.volume, 1.0f) << c.clip;
    }
}

TEST_F(SoundManagerTest, OneShotKeepsTheVolumeItWasGiven) {
    Sound().PlayOneShotMusic(MusicName::OpenWindow, 0.3f);
    ASSERT_EQ(Audio::played().size(), 1u);
    EXPECT_FLOAT_EQ(Audio::played().front().volume, 0.3f);
}

TEST_F(SoundManagerTest, MergeSoundLandsAfterTheWait) {
    const double start = engine::Time::time();
    Sound().PlayMergeFoodMusic();
    // Stops short of the 0.45 s wait. The next step brings the total to 0.50 s, which is past it.
    world.StepSeconds(0.40);
    EXPECT_EQ(Plays("MergeFood"), 0u);
    world.StepSeconds(0.10);
    ASSERT_EQ(Plays("MergeFood"), 1u);
    // The wait can only end on a frame, so the clip may land up to one frame of 1/60 s late, at
    // about 0.467 s.
    EXPECT_NEAR(Audio::played().back().time - start, 0.45, 1.0 / 60.0 + 1e-6);
}

TEST_F(SoundManagerTest, BackgroundMusicLoopsOnItsOwnPlayerAtFullVolume) {
    Sound().PlayBackGroudMusic();
    ASSERT_EQ(Audio::played().size(), 1u);
    const AudioEvent& e = Audio::played().front();
    EXPECT_EQ(e.kind, AudioEvent::Kind::Play);
    EXPECT_EQ(e.clip, "Bgm");
    EXPECT_EQ(e.source, "BgmPlayer");
    EXPECT_TRUE(e.loop);
    EXPECT_FLOAT_EQ(e.volume, 1.0f);
    world.StepSeconds(30);  // longer than the clip: it loops
    EXPECT_TRUE(Sound()._BgmPlayer.isPlaying());
}

TEST_F(SoundManagerTest, MusicOffStopsAtOnceAndStaysOffAfterARestart) {
    Sound().PlayBackGroudMusic();
    ASSERT_TRUE(Sound()._BgmPlayer.isPlaying());
    Sound().ChangeMusicState();
    EXPECT_FALSE(Sound().MusicIsOpen());
    // Checked with no step in between: the music stops within the call and not on a later frame.
    EXPECT_FALSE(Sound()._BgmPlayer.isPlaying());
    EXPECT_EQ(Audio::played().back().kind, AudioEvent::Kind::Stop);

    world.Restart(false);
    Audio::ClearPlayed();
    // After the restart the switch is read from the manager and from the saved preferences, which
    // must agree.
    EXPECT_FALSE(Sound().MusicIsOpen());
    EXPECT_FALSE(LocalPrefsManager::Instance().MusicIsOpen());
    // A request made while music is off leaves no event at all, so the switch is applied inside
    // the manager and not left to the caller.
    Sound().PlayBackGroudMusic();
    EXPECT_EQ(Plays("Bgm"), 0u);
    EXPECT_FALSE(Sound()._BgmPlayer.isPlaying());
}

TEST_F(SoundManagerTest, MusicOnRestartsTheLoopFromItsBeginning) {
    Sound().PlayBackGroudMusic();
    world.StepSeconds(5);
    Sound().ChangeMusicState();
    // Clears the Play and Stop events so far, so the single event expected below can only come
    // from switching back on.
    Audio::ClearPlayed();
    Sound().ChangeMusicState();
    EXPECT_TRUE(Sound().MusicIsOpen());
    EXPECT_TRUE(LocalPrefsManager::Instance().MusicIsOpen());
    ASSERT_EQ(Audio::played().size(), 1u);
    EXPECT_EQ(Audio::played().front().kind, AudioEvent::Kind::Play);  // a fresh start, not a resume
    EXPECT_EQ(Audio::played().front().clip, "Bgm");
    EXPECT_TRUE(Sound()._BgmPlayer.isPlaying());
}

TEST_F(SoundManagerTest, SoundOffSilencesEffectsButNotMusic) {
    Sound().PlayBackGroudMusic();
    Sound().ChangeSoundState();
    EXPECT_FALSE(Sound().SoundIsOpen());
    Audio::ClearPlayed();
    // Covers three ways to an effect: a shortcut, a direct one-shot and the delayed merge sound.
    Sound().PlayButtonClickMusic();
    Sound().PlayOneShotMusic(MusicName::SpinDone, 1);
    Sound().PlayMergeFoodMusic();
    // One second outlasts the 0.45 s merge wait, so a merge clip that ignored the switch would be
    // in the record by now.
    world.StepSeconds(1);
    EXPECT_TRUE(Audio::played().empty());
    EXPECT_TRUE(Sound()._BgmPlayer.isPlaying());
    EXPECT_TRUE(Sound().MusicIsOpen());

    world.Restart(false);
    EXPECT_FALSE(Sound().SoundIsOpen());
    // The switch came back off after the restart, so this toggle turns it on and the click is
    // heard again.
    Sound().ChangeSoundState();
    Sound().PlayButtonClickMusic();
    EXPECT_EQ(Plays("ClickBtn"), 1u);
}

// The tests above lean on these defaults: their first Change call is a toggle and must switch off.
TEST_F(SoundManagerTest, SwitchesStartOnForANewPlayer) {
    EXPECT_TRUE(Sound().MusicIsOpen());
    EXPECT_TRUE(Sound().SoundIsOpen());
    EXPECT_FLOAT_EQ(Sound()._BgmPlayer.volume(), 1.0f);
}

}  // namespace
