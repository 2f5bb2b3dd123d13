/*
 * Imitates playback by bookkeeping alone. Load stores a clip's length under a fresh handle, Play
 * copies that length and the current time into the source's voice, and IsPlaying compares them
 * with the clock. Volumes have their own map, so they outlast Stop and go only with Release.
 */
#include "engine/audio/SilentAudio.h"

#include "engine/audio/WavInfo.h"
#include "engine/core/Time.h"

namespace engine {

std::optional<AudioBackend::LoadedClip> SilentAudio::Load(const std::string& file) {
    auto info = WavInfo::Read(file);
    if (!info) return std::nullopt;
    const std::uint64_t handle = nextHandle_++;
    clipLengths_[handle] = info->seconds();
    return LoadedClip{handle, info->seconds()};
}

void SilentAudio::Unload(std::uint64_t handle) { clipLengths_.erase(handle); }

void SilentAudio::PlayOneShot(std::uint64_t /*clip*/, float /*volume*/) {}

void SilentAudio::Play(std::uint64_t source, std::uint64_t clip, bool loop, float volume) {
    // Set before the clip is looked up, so an unknown handle still records the volume.
    volumes_[source] = volume;
    auto it = clipLengths_.find(clip);
    if (it == clipLengths_.end()) return;
    voices_[source] = Voice{Time::realtimeSinceStartup(), it->second, loop};
}

void SilentAudio::Stop(std::uint64_t source) { voices_.erase(source); }

void SilentAudio::SetVolume(std::uint64_t source, float volume) { volumes_[source] = volume; }

std::optional<float> SilentAudio::volumeOf(std::uint64_t source) const {
    auto it = volumes_.find(source);
    if (it == volumes_.end()) return std::nullopt;
    return it->second;
}

// A finished voice stays in the map: a 2 s clip started at 10.0 plays at 11.9, not at 12.0.
bool SilentAudio::IsPlaying(std::uint64_t source) const {
    auto it = voices_.find(source);
    if (it == voices_.end()) return false;
    const Voice& v = it->second;
    return v.loop || Time::realtimeSinceStartup() - v.startedAt < v.length;
}

void SilentAudio::Release(std::uint64_t source) {
    voices_.erase(source);
    volumes_.erase(source);
}

}  // namespace engine
