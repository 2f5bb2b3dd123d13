#pragma once
// Plays the looping background music and the short effects, each behind a switch the player
// sets in the settings window; both switches are saved. Lives on its own scene object with its
// three players and its clip list (resources/Audio/AudioClipList, the scene's data); every clip
// is loaded when the manager is created, so playing never reads the disk.
#include "engine/audio/AudioSource.h"
#include "engine/core/Routine.h"
#include "game/core/MonoSingleton.h"
#include "game/runtime/sound/MusicModel.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class SoundManager : public MonoSingleton<SoundManager> {
public:
    // Resource path of the clip list: a JSON array of {"MusicName": "...", "AudioClip": "Audio/..."}.
    static constexpr const char* kClipListPath = "Audio/AudioClipList";
    // An effect asked for again within this many game seconds is dropped.
    static constexpr double kRepeatSeconds = 0.1;

    bool MusicIsOpen() const { return musicIsOpen; }
    bool SoundIsOpen() const { return soundIsOpen; }

    // Volumes in percent, 0..100 in steps of kVolumeStep; apart from the switches, which mute
    // without losing the level.
    static constexpr int kVolumeStep = 10;
    int MusicVolume() const { return musicVolume; }
    int SoundVolume() const { return soundVolume; }
    // Sets and saves a volume (rounded to a step and kept in 0..100); the music's applies at once.
    void SetMusicVolume(int percent);
    void SetSoundVolume(int percent);
    // A percent the settings take: rounded to the nearest step, inside 0..100.
    static int StepVolume(int percent);

    // Flips the music switch and saves it; on starts the loop from its beginning, off stops it.
    void ChangeMusicState();
    // Flips the effects switch and saves it; effects already playing finish.
    void ChangeSoundState();
    // Starts the looping background music, when music is on.
    void PlayBackGroudMusic();
    // Plays one effect at `volume` times the effect volume, unless effects are off or the same one played under 0.1 s ago.
    void PlayOneShotMusic(MusicName musicName, float volume);

    // Effects at volume 1.
    void PlayButtonClickMusic();
    void PlayUnlockNewFoodMusic();
    void PlayShowWindowMusic();
    void PlayCloseWindowMusic();
    void PlayDragFoodMusic();
    void PlayOpenBoxMusic();
    void PlaySpinDoneMusic();
    // The merge sound, mergeFoodWaitSeconds from now: it lands on the impact of the merge animation.
    void PlayMergeFoodMusic();

    engine::AudioSource _BgmPlayer{"BgmPlayer"};
    engine::AudioSource _NormalMusicPlayer{"NormalMusicPlayer"};
    engine::AudioSource _H5BgmPlayer{"H5BgmPlayer"};
    std::vector<MusicModel> _AudioClipList;

    std::map<MusicName, std::shared_ptr<const engine::AudioClip>> dicAudioClip;
    std::map<MusicName, double> dicAudioClipTime;
    bool musicIsOpen = true;
    bool soundIsOpen = true;
    int musicVolume = 100;
    int soundVolume = 100;
    float mergeFoodWaitSeconds = 0.45f;

protected:
    void Awake() override;

private:
    // The clip list of the scene data, each clip loaded.
    static std::vector<MusicModel> LoadClipList();
    engine::Routine PlayMergeFoodAfterWait();
};
