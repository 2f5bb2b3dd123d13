// The engine's audio layer: clip loading and caching, players on the silent backend, and the
// mixer backend's behaviour with and without a device.
#include "TestWorld.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/WavInfo.h"
#include "engine/core/Resources.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

using engine::Audio;
using engine::AudioSource;
using testing_support::TestWorld;

namespace {

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        Audio::UseSilent();
        Audio::ClearPlayed();
    }
    void TearDown() override {
        Audio::UseSilent();
        unsetenv("SDL_AUDIODRIVER");
    }

    TestWorld world;
};

TEST_F(AudioTest, ClipsLoadOnceAndAMissingOneIsReportedOnce) {
    auto click = Audio::LoadClip("Audio/ClickBtn");
    ASSERT_NE(click, nullptr);
    EXPECT_EQ(click, Audio::LoadClip("Audio/ClickBtn"));
    EXPECT_EQ(click->name(), "ClickBtn");
    EXPECT_EQ(click->path(), "Audio/ClickBtn");
    auto info = engine::WavInfo::Read(engine::Resources::Locate("Audio/ClickBtn.wav"));
    ASSERT_TRUE(info);
    EXPECT_DOUBLE_EQ(click->length(), info->seconds());

    EXPECT_EQ(Audio::LoadClip("Audio/NoSuchSound"), nullptr);
    EXPECT_EQ(Audio::LoadClip("Audio/NoSuchSound"), nullptr);
    EXPECT_EQ(world.log().Count("NoSuchSound"), 1u);
    // A path may not climb out of the resources folder.
    EXPECT_EQ(Audio::LoadClip("../resources/Audio/ClickBtn"), nullptr);
}

TEST_F(AudioTest, ANonLoopingSourceStopsAtTheEndOfItsClipAndALoopingOneDoesNot) {
    AudioSource effect("Effect"), music("Music");
    effect.clip = Audio::LoadClip("Audio/ClickBtn");
    music.clip = Audio::LoadClip("Audio/H5BG");
    music.loop = true;
    effect.Play();
    music.Play();
    EXPECT_TRUE(effect.isPlaying());
    world.StepSeconds(effect.clip->length() + 0.05);
    EXPECT_FALSE(effect.isPlaying());
    world.StepSeconds(music.clip->length() * 2);
    EXPECT_TRUE(music.isPlaying());
    music.Stop();
    EXPECT_FALSE(music.isPlaying());
}

TEST_F(AudioTest, OneShotsOverlapAndScaleWithTheSourceVolume) {
    AudioSource source("Effects");
    source.SetVolume(0.5f);
    auto clip = Audio::LoadClip("Audio/DragFood");
    source.PlayOneShot(*clip, 0.5f);
    source.PlayOneShot(*clip, 1.0f);
    Audio::PlayOneShot(*clip, 0.8f);
    ASSERT_EQ(Audio::PlayCount("DragFood"), 3u);
    EXPECT_FLOAT_EQ(Audio::played()[0].volume, 0.25f);
    EXPECT_FLOAT_EQ(Audio::played()[1].volume, 0.5f);
    EXPECT_FLOAT_EQ(Audio::played()[2].volume, 0.8f);
    EXPECT_EQ(Audio::played()[2].source, "");
}

TEST_F(AudioTest, TheRecordKeepsOnlyTheMostRecentEvents) {
    auto clip = Audio::LoadClip("Audio/ClickBtn");
    for (std::size_t i = 0; i < Audio::kRecordLimit + 10; ++i) Audio::PlayOneShot(*clip, 1);
    EXPECT_EQ(Audio::played().size(), Audio::kRecordLimit);
}

// Frames until the mixer has found its device or given up (it looks on a thread of its own).
bool SettleMixer() {
    for (int i = 0; i < 5000 && Audio::settling(); ++i) {
        Audio::Update();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return !Audio::settling();
}

TEST_F(AudioTest, MixerWithoutADeviceGoesSilentWithOneLogLine) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    auto clip = Audio::LoadClip("Audio/ClickBtn");
    Audio::UseMixer();
    EXPECT_STREQ(Audio::backendName(), "mixer");
    EXPECT_FALSE(Audio::audible());
    // The clip handed out before the switch still plays (silently) and is still recorded.
    AudioSource music("Music");
    music.clip = Audio::LoadClip("Audio/Bgm");
    music.loop = true;
    music.Play();
    for (int i = 0; i < 5; ++i) Audio::PlayOneShot(*clip, 1);
    ASSERT_TRUE(SettleMixer());
    EXPECT_FALSE(Audio::audible());
    EXPECT_TRUE(music.isPlaying());
    EXPECT_EQ(Audio::PlayCount("ClickBtn"), 5u);
    EXPECT_EQ(world.log().Count("playing silently"), 1u);
    EXPECT_EQ(world.log().ErrorCount(), 0u);
}

TEST_F(AudioTest, MixerPlaysThroughADummyDevice) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Audio::UseMixer();
    // Taken and started while the device may still be looked for: neither waits for it, and
    // the music moves onto the device once it is open.
    auto clip = Audio::LoadClip("Audio/OpenBox");
    ASSERT_NE(clip, nullptr);
    EXPECT_NEAR(clip->length(), 0.8, 0.01);
    AudioSource music("Music");
    music.clip = Audio::LoadClip("Audio/H5BG");
    music.loop = true;
    music.SetVolume(0.5f);
    music.Play();
    ASSERT_TRUE(SettleMixer());
    ASSERT_TRUE(Audio::audible()) << "the dummy driver always opens";
    EXPECT_NEAR(clip->length(), 0.8, 0.01);
    EXPECT_TRUE(music.isPlaying());
    for (int i = 0; i < 40; ++i) Audio::PlayOneShot(*clip, 1);  // more than there are channels
    EXPECT_TRUE(music.isPlaying());  // effects never take the music's channel
    music.Stop();
    EXPECT_FALSE(music.isPlaying());
    Audio::Shutdown();
    EXPECT_STREQ(Audio::backendName(), "silent");
}

}  // namespace
