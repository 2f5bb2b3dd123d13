#pragma once
// The game's way to sound: clips by resource path, one-shots that overlap freely, and
// AudioSource players for music. One backend is in use at a time:
//
//   engine::Audio::UseMixer();    // windowed runs: SDL2_mixer, opened on first use
//   engine::Audio::UseSilent();   // --headless and tests (also the start-up default)
//
// Every play and stop is recorded (the most recent kRecordLimit of them), so a test can ask
// what was heard. Clips are read from disk once, when first loaded; playing never touches the
// disk. Main thread only.
#include "engine/audio/AudioClip.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioBackend;

// One thing the game asked the speakers to do.
struct AudioEvent {
    enum class Kind { OneShot, Play, Stop };
    Kind kind;
    std::string clip;    // clip name ("ClickBtn"); empty for Stop
    std::string source;  // name of the AudioSource; empty for a one-shot without one
    float volume = 1;
    bool loop = false;
    double time = 0;     // game clock
};

class Audio {
public:
    static constexpr std::size_t kRecordLimit = 1024;

    // Selects the silent backend; clips already loaded are loaded again into it.
    static void UseSilent();
    // Selects the SDL2_mixer backend (silent, with one log line, when no device opens).
    static void UseMixer();
    // "silent" or "mixer".
    static const char* backendName();
    // True when sound really reaches a device.
    static bool audible();

    // The clip at `path` under resources/, without extension ("Audio/ClickBtn": .wav or .ogg).
    // Loaded once and shared; null (and one error line) when missing or unreadable.
    static std::shared_ptr<const AudioClip> LoadClip(const std::string& path);
    // Plays `clip` once at `volume` (0..1), overlapping whatever plays.
    static void PlayOneShot(const AudioClip& clip, float volume = 1);

    // What was played and stopped, oldest first.
    static const std::vector<AudioEvent>& played();
    // How many times `clipName` was started (one-shots and plays).
    static std::size_t PlayCount(const std::string& clipName);
    static void ClearPlayed();

    // Stops everything, drops every clip and closes the device (process exit).
    static void Shutdown();
    // Once a frame, from the window's loop.
    static void Update();
    // True while the sound device is still being looked for.
    static bool settling();
    // True while the sound device is still being looked for on its own thread, inside SDL: the
    // search cannot be cut short, Shutdown would wait for it, and SDL may not be shut down (nor
    // the process's statics destroyed) under it.
    static bool searching();

    // Internal: the backend in use, for AudioSource.
    static AudioBackend& backend();
    static void Record(AudioEvent event);
    // Internal: a fresh id for an AudioSource.
    static std::uint64_t NewSourceId();

private:
    static void Switch(std::unique_ptr<AudioBackend> next);
};

}  // namespace engine
