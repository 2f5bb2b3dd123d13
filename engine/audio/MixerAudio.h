#pragma once
// Sound through SDL2_mixer. Looking for the device starts on a thread of its own when the backend
// is selected, so it overlaps the window's opening and the boot instead of delaying the first
// frame. While it looks, clips are taken and played silently (their lengths read from the
// files); once the device is open they are decoded for it and what still plays starts there.
// When no device can be opened — no sound card, CI with a dummy or missing driver — it says so
// in one log line and carries on as the silent backend.
//
// Voices: a few channels are reserved, one per source that plays a clip of its own (the
// music); one-shots take any other free channel, or the oldest one when all are busy.
#include "engine/audio/AudioBackend.h"
#include "engine/audio/SilentAudio.h"

#include <atomic>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace engine {

class MixerAudio final : public AudioBackend {
public:
    static constexpr int kFrequency = 44100;
    static constexpr int kChannels = 24;
    static constexpr int kSourceChannels = 4;

    MixerAudio();
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    const char* name() const override { return "mixer"; }
    bool audible() const override;
    std::optional<LoadedClip> Load(const std::string& file) override;
    void Unload(std::uint64_t handle) override;
    void PlayOneShot(std::uint64_t clip, float volume) override;
    void Play(std::uint64_t source, std::uint64_t clip, bool loop, float volume) override;
    void Stop(std::uint64_t source) override;
    void SetVolume(std::uint64_t source, float volume) override;
    bool IsPlaying(std::uint64_t source) const override;
    void Release(std::uint64_t source) override;
    void Update() override;
    bool settling() const override { return state_ == State::Unopened; }
    bool searching() const override { return opener_.joinable() && !openerDone_.load(std::memory_order_acquire); }

private:
    enum class State { Unopened, Open, Failed };
    // Opens the device once; false when sound goes to the silent fallback.
    bool EnsureOpen();
    // The channel of `source`, reserving one if it has none; -1 when all are taken.
    int ChannelOf(std::uint64_t source);
    void Close();

    // Opens the device on the opener thread; `problem_` says why not.
    void Open();
    // True while the opener still looks: calls go to the silent fallback meanwhile.
    bool Pending();
    // The device is open: the clips taken meanwhile are decoded, what still plays starts.
    void TakeOverFromFallback();
    std::optional<LoadedClip> Decode(const std::string& file, std::uint64_t handle);

    State state_ = State::Unopened;
    std::thread opener_;
    std::atomic<bool> openerDone_{false};
    bool openedOk_ = false;
    std::string problem_;
    SilentAudio fallback_;
    struct Chunk;
    std::map<std::uint64_t, std::unique_ptr<Chunk>> chunks_;
    std::map<std::uint64_t, int> sourceChannels_;
    std::uint64_t nextHandle_ = 1;
    // Taken while the opener looked: the file of each clip, and what each source plays.
    struct Wanted {
        std::uint64_t clip;
        bool loop;
        float volume;
    };
    std::map<std::uint64_t, std::string> pendingClips_;
    std::map<std::uint64_t, Wanted> pendingVoices_;
};

}  // namespace engine
