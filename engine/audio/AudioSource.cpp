/*
 * Turns a player's calls into backend calls under its own id, and records each start and stop. The
 * backend is asked for anew every time and never kept, so a player goes on working after a switch.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioBackend.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

AudioSource::AudioSource(std::string name) : name_(std::move(name)), id_(Audio::NewSourceId()) {}

AudioSource::~AudioSource() { Audio::backend().Release(id_); }

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    Audio::backend().SetVolume(id_, volume_);
}

void AudioSource::Play() {
    // Without a clip nothing is recorded, and whatever the source was playing goes on.
    if (!clip) return;
    Audio::backend().Play(id_, clip->handle(), loop, volume_);
    Audio::Record({AudioEvent::Kind::Play, clip->name(), name_, volume_, loop, Time::time()});
}

void AudioSource::Stop() {
    Audio::backend().Stop(id_);
    Audio::Record({AudioEvent::Kind::Stop, {}, name_, volume_, false, Time::time()});
}

bool AudioSource::isPlaying() const { return Audio::backend().IsPlaying(id_); }

void AudioSource::PlayOneShot(const AudioClip& oneShot, float volumeScale) {
    // The product is clamped, not the scale: volume 0.5 with scale 3 gives 1.5 and plays at 1.
    const float volume = std::clamp(volume_ * volumeScale, 0.0f, 1.0f);
    Audio::backend().PlayOneShot(oneShot.handle(), volume);
    Audio::Record({AudioEvent::Kind::OneShot, oneShot.name(), name_, volume, false, Time::time()});
}

}  // namespace engine
