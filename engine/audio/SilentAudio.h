#pragma once
// The backend with no device: headless runs, tests, CI, and a machine whose sound cannot be
// opened. It reads each clip's header for its length and keeps track of what would be playing,
// so the game sees the same answers it would with a device.
#include "engine/audio/AudioBackend.h"

#include <map>

namespace engine {

class SilentAudio final : public AudioBackend {
public:
    const char* name() const override { return "silent"; }
    bool audible() const override { return false; }
    std::optional<LoadedClip> Load(const std::string& file) override;
    void Unload(std::uint64_t handle) override;
    void PlayOneShot(std::uint64_t clip, float volume) override;
    void Play(std::uint64_t source, std::uint64_t clip, bool loop, float volume) override;
    void Stop(std::uint64_t source) override;
    void SetVolume(std::uint64_t source, float volume) override;
    bool IsPlaying(std::uint64_t source) const override;
    std::optional<float> volumeOf(std::uint64_t source) const override;
    void Release(std::uint64_t source) override;

private:
    struct Voice {
        double startedAt;  // unscaled engine time
        double length;
        bool loop;
    };
    std::map<std::uint64_t, double> clipLengths_;
    std::map<std::uint64_t, Voice> voices_;
    // Kept so a test can see what would be heard; a source keeps its volume while stopped.
    std::map<std::uint64_t, float> volumes_;
    std::uint64_t nextHandle_ = 1;
};

}  // namespace engine
