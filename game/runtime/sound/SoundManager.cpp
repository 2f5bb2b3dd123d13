/*
 * Plays looping background music on one player and short effects on another, each with its own
 * saved switch and volume. Awake fills the clip map and restores those settings, so it has to run
 * before anything is played. The named effect methods all end in PlayOneShotMusic, which applies
 * the switch, the repeat limit and the volume.
 */
#include "game/runtime/sound/SoundManager.h"

#include "engine/audio/Audio.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "game/core/Debugger.h"
#include "game/persistence/LocalPrefsManager.h"

#include <nlohmann/json.hpp>

#include <algorithm>

std::vector<MusicModel> SoundManager::LoadClipList() {
    std::vector<MusicModel> list;
    auto text = engine::Resources::LoadText(kClipListPath);
    if (!text) {
        Debugger::LogError(std::string("SoundManager: no clip list at ") + kClipListPath);
        return list;
    }
    // Exceptions are turned off, so broken JSON yields a discarded value that is not an array and
    // takes the same error path as valid JSON of another shape.
    nlohmann::json entries = nlohmann::json::parse(*text, nullptr, false);
    if (!entries.is_array()) {
        Debugger::LogError(std::string("SoundManager: the clip list ") + kClipListPath + " is not a JSON array");
        return list;
    }
    for (const auto& entry : entries) {
        // value() throws on anything but an object, hence the check first; a missing key reads as
        // empty text and the entry is skipped below.
        const std::string name = entry.is_object() ? entry.value("MusicName", "") : "";
        const std::string clip = entry.is_object() ? entry.value("AudioClip", "") : "";
        auto musicName = ParseMusicName(name);
        if (!musicName || clip.empty()) {
            Debugger::LogError("SoundManager: clip list entry skipped: " + entry.dump());
            continue;
        }
        list.push_back(MusicModel{*musicName, engine::Audio::LoadClip(clip)});
    }
    return list;
}

void SoundManager::Awake() {
    // A list that already has entries is kept, and the file is then not read.
    if (_AudioClipList.empty()) _AudioClipList = LoadClipList();
    // List order: a later entry for the same name replaces an earlier one.
    for (const MusicModel& model : _AudioClipList) dicAudioClip[model.MusicName] = model.AudioClip;
    musicIsOpen = LocalPrefsManager::Instance().MusicIsOpen();
    soundIsOpen = LocalPrefsManager::Instance().SoundIsOpen();
    // A stored value from a damaged or edited save still lands on a step.
    musicVolume = StepVolume(LocalPrefsManager::Instance().MusicVolume());
    soundVolume = StepVolume(LocalPrefsManager::Instance().SoundVolume());
    // Only the music player gets its volume here; the effect volume is worked in at each
    // PlayOneShot.
    _BgmPlayer.SetVolume(static_cast<float>(musicVolume) / 100.0f);
}

// Clamps to 0..100, then rounds to the nearest step by adding half a step before the division. If
// the step were 10, 47 would give 52 / 10 x 10 = 50 and 44 would give 40.
int SoundManager::StepVolume(int percent) {
    const int clamped = std::clamp(percent, 0, 100);
    return (clamped + kVolumeStep / 2) / kVolumeStep * kVolumeStep;
}

void SoundManager::SetMusicVolume(int percent) {
    musicVolume = StepVolume(percent);
    LocalPrefsManager::Instance().SetMusicVolume(musicVolume);
    _BgmPlayer.SetVolume(static_cast<float>(musicVolume) / 100.0f);
}

void SoundManager::SetSoundVolume(int percent) {
    soundVolume = StepVolume(percent);
    LocalPrefsManager::Instance().SetSoundVolume(soundVolume);
}

void SoundManager::PlayBackGroudMusic() {
    if (!musicIsOpen) return;
    auto it = dicAudioClip.find(MusicName::Bgm);
    if (it == dicAudioClip.end() || !it->second) {
        // A listed clip whose file did not load was logged then; one never listed is logged once.
        if (it == dicAudioClip.end()) {
            Debugger::LogError("SoundManager: no clip for Bgm");
            dicAudioClip.emplace(MusicName::Bgm, nullptr);
        }
        return;
    }
    _BgmPlayer.clip = it->second;
    _BgmPlayer.loop = true;
    _BgmPlayer.Play();
}

void SoundManager::ChangeMusicState() {
    // The flag flips before the music starts, because PlayBackGroudMusic returns at once while it
    // is off.
    musicIsOpen = !musicIsOpen;
    LocalPrefsManager::Instance().SetMusicIsOpen(musicIsOpen);
    if (musicIsOpen) {
        PlayBackGroudMusic();
    } else {
        _BgmPlayer.Stop();
    }
}

// Affects later effects only; one that is already sounding is not stopped.
void SoundManager::ChangeSoundState() {
    soundIsOpen = !soundIsOpen;
    LocalPrefsManager::Instance().SetSoundIsOpen(soundIsOpen);
}

void SoundManager::PlayOneShotMusic(MusicName musicName, float volume) {
    if (!soundIsOpen) return;
    const double now = engine::Time::time();
    auto last = dicAudioClipTime.find(musicName);
    // The limit is kept per name, so different effects do not hold each other back. A dropped
    // repeat leaves the stored time alone, so steady requests still sound again once
    // kRepeatSeconds have passed since the last one played.
    if (last != dicAudioClipTime.end() && now - last->second < kRepeatSeconds) return;
    auto clip = dicAudioClip.find(musicName);
    if (clip == dicAudioClip.end() || !clip->second) {
        if (clip == dicAudioClip.end()) {
            Debugger::LogError("SoundManager: no clip for " + std::string(MusicNameText(musicName)));
            // The empty entry makes the next request find the name and return quietly, so the
            // error is logged once.
            dicAudioClip.emplace(musicName, nullptr);
        }
        return;
    }
    // The caller's volume is scaled by the saved percentage: 1 at 50 percent plays at 0.5.
    _NormalMusicPlayer.PlayOneShot(*clip->second, volume * static_cast<float>(soundVolume) / 100.0f);
    dicAudioClipTime[musicName] = now;
}

void SoundManager::PlayButtonClickMusic() { PlayOneShotMusic(MusicName::ClickBtn, 1); }
void SoundManager::PlayUnlockNewFoodMusic() { PlayOneShotMusic(MusicName::UnlockNewFood, 1); }
void SoundManager::PlayShowWindowMusic() { PlayOneShotMusic(MusicName::OpenWindow, 1); }
void SoundManager::PlayCloseWindowMusic() { PlayOneShotMusic(MusicName::CloseWindow, 1); }
void SoundManager::PlayDragFoodMusic() { PlayOneShotMusic(MusicName::DragFood, 1); }
void SoundManager::PlayOpenBoxMusic() { PlayOneShotMusic(MusicName::OpenBox, 1); }
void SoundManager::PlaySpinDoneMusic() { PlayOneShotMusic(MusicName::SpinDone, 1); }

void SoundManager::PlayMergeFoodMusic() { StartRoutine(PlayMergeFoodAfterWait()); }

engine::Routine SoundManager::PlayMergeFoodAfterWait() {
    // The switch, the repeat limit and the volume are looked at after the wait, so turning sound
    // off meanwhile silences this merge.
    co_await engine::WaitForSeconds{mergeFoodWaitSeconds};
    PlayOneShotMusic(MusicName::MergeFood, 1);
}
