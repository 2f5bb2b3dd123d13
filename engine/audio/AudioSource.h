#pragma once
// A player: holds a clip, a loop flag and a volume, and plays them; it can also fire one-shots
// scaled by its volume. Owned by whoever plays through it (a manager component); it stops when
// it goes away.
#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class AudioSource {
public:
    explicit AudioSource(std::string name);
    ~AudioSource();
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;

    const std::string& name() const { return name_; }
    // The id the backend knows this source by.
    std::uint64_t id() const { return id_; }

    // The clip Play starts, and whether it starts over at its end.
    std::shared_ptr<const AudioClip> clip;
    bool loop = false;

    float volume() const { return volume_; }
    // 0..1; applies at once to what is playing.
    void SetVolume(float volume);

    // Starts the clip from its beginning (restarting it if it plays).
    void Play();
    void Stop();
    bool isPlaying() const;
    // Plays `oneShot` once at volume × `volumeScale`, beside whatever this source plays.
    void PlayOneShot(const AudioClip& oneShot, float volumeScale = 1);

private:
    std::string name_;
    std::uint64_t id_;
    float volume_ = 1;
};

}  // namespace engine
