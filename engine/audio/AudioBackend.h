#pragma once
// What a sound output must do. The Audio facade owns one backend at a time and speaks to it
// in clip handles and source ids; backends never see the game. Main thread only.
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // Short name for the log ("silent", "mixer").
    virtual const char* name() const = 0;
    // True while sound really reaches a device.
    virtual bool audible() const = 0;

    struct LoadedClip {
        std::uint64_t handle;
        double length;
    };
    // Reads and decodes a sound file (the only disk access); none when it cannot be used.
    virtual std::optional<LoadedClip> Load(const std::string& file) = 0;
    // Frees what Load made.
    virtual void Unload(std::uint64_t handle) = 0;

    // Plays a clip once on a free voice, overlapping whatever plays.
    virtual void PlayOneShot(std::uint64_t clip, float volume) = 0;
    // Starts a clip from its beginning on the voice of `source`, replacing what it played.
    virtual void Play(std::uint64_t source, std::uint64_t clip, bool loop, float volume) = 0;
    virtual void Stop(std::uint64_t source) = 0;
    virtual void SetVolume(std::uint64_t source, float volume) = 0;
    virtual bool IsPlaying(std::uint64_t source) const = 0;
    // The volume last given to `source` (by Play or SetVolume), where the backend keeps it.
    virtual std::optional<float> volumeOf(std::uint64_t /*source*/) const { return std::nullopt; }
    // The source is gone: its voice may be given to another.
    virtual void Release(std::uint64_t source) = 0;
    // Once a frame: a backend still getting ready finishes here.
    virtual void Update() {}
    // True while it is still getting ready (sound plays silently meanwhile).
    virtual bool settling() const { return false; }
    // True while a thread of its own still looks for the sound device, inside SDL: closing
    // would wait for it, and SDL may not be shut down under it.
    virtual bool searching() const { return false; }
};

}  // namespace engine
