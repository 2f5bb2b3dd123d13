/*
 * Holds the process-wide sound state and forwards requests to the one backend in use. Clips are
 * cached by resource path, and a clip's handle has meaning only for the current backend, so
 * replacing the backend reloads the cached files and rewrites the handles inside the same shared
 * objects. One-shots go to the backend and then into a bounded record that can be queried
 * afterwards. Shutting down empties the cache and leaves a silent backend in place.
 */
#include "engine/audio/Audio.h"

#include "engine/audio/AudioBackend.h"
#include "engine/audio/MixerAudio.h"
#include "engine/audio/SilentAudio.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <map>

namespace engine {
namespace {

struct CachedClip {
    std::string file;                   // empty when the path was not found
    std::shared_ptr<AudioClip> clip;    // null when it could not be loaded
};

struct AudioState {
    std::unique_ptr<AudioBackend> backend = std::make_unique<SilentAudio>();
    std::map<std::string, CachedClip> clips;
    std::vector<AudioEvent> record;
    std::uint64_t nextSourceId = 1;
};

// Never destroyed: players owned by scene objects may still stop during process exit, after
// static destructors have run. Shutdown() closes the device in an orderly way.
AudioState& S() {
    static AudioState* state = new AudioState;
    return *state;
}

std::string ClipName(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Tries .wav, then .ogg, then the path unchanged, so a path may carry its own extension:
// "Audio/Click.ogg" is tried as "Audio/Click.ogg.wav" and "Audio/Click.ogg.ogg" before it is tried
// as written.
std::string LocateClipFile(const std::string& path) {
    for (const char* ext : {".wav", ".ogg", ""}) {
        std::string file = Resources::Locate(path + ext);
        if (!file.empty()) return file;
    }
    return {};
}

}  // namespace

void Audio::Switch(std::unique_ptr<AudioBackend> next) {
    AudioState& s = S();
    for (auto& [path, cached] : s.clips) {
        if (!cached.clip) continue;
        // Has to happen before the old backend is replaced, since the handle belongs to it. A clip
        // that the next backend cannot load keeps handle 0 and its former length.
        s.backend->Unload(cached.clip->handle());
        cached.clip->handle_ = 0;
    }
    s.backend = std::move(next);
    // Clips handed out stay valid: they are loaded again into the new backend.
    for (auto& [path, cached] : s.clips) {
        if (!cached.clip) continue;
        if (auto loaded = s.backend->Load(cached.file)) {
            cached.clip->handle_ = loaded->handle;
            cached.clip->length_ = loaded->length;
        }
    }
}

void Audio::UseSilent() {
    if (dynamic_cast<SilentAudio*>(S().backend.get())) return;
    Switch(std::make_unique<SilentAudio>());
}

void Audio::UseMixer() {
    // A mixer whose device failed to open is still a MixerAudio, so a second call does not retry.
    if (dynamic_cast<MixerAudio*>(S().backend.get())) return;
    Switch(std::make_unique<MixerAudio>());
}

const char* Audio::backendName() { return S().backend->name(); }

bool Audio::audible() { return S().backend->audible(); }

AudioBackend& Audio::backend() { return *S().backend; }

std::shared_ptr<const AudioClip> Audio::LoadClip(const std::string& path) {
    AudioState& s = S();
    auto found = s.clips.find(path);
    if (found != s.clips.end()) return found->second.clip;
    // The entry is made before anything can fail, so a bad path is logged once and later calls
    // return the stored null without another search.
    CachedClip& cached = s.clips[path];
    cached.file = LocateClipFile(path);
    if (cached.file.empty()) {
        Log::Error("Audio: no sound file for \"" + path + "\"");
        return nullptr;
    }
    auto loaded = s.backend->Load(cached.file);
    if (!loaded) {
        Log::Error("Audio: cannot read the sound file " + cached.file);
        return nullptr;
    }
    cached.clip = std::make_shared<AudioClip>(path, ClipName(path), loaded->length, loaded->handle);
    return cached.clip;
}

void Audio::PlayOneShot(const AudioClip& clip, float volume) {
    S().backend->PlayOneShot(clip.handle(), volume);
    Record({AudioEvent::Kind::OneShot, clip.name(), {}, volume, false, Time::time()});
}

void Audio::Record(AudioEvent event) {
    auto& record = S().record;
    if (record.size() >= kRecordLimit) record.erase(record.begin());
    record.push_back(std::move(event));
}

// Ids start at 1 and survive both Switch and Shutdown, so a new source never gets the id of an
// earlier one.
std::uint64_t Audio::NewSourceId() { return S().nextSourceId++; }

const std::vector<AudioEvent>& Audio::played() { return S().record; }

std::size_t Audio::PlayCount(const std::string& clipName) {
    const auto& record = S().record;
    // Sees only what the record still holds, so the result cannot exceed kRecordLimit.
    return static_cast<std::size_t>(std::count_if(record.begin(), record.end(), [&](const AudioEvent& e) {
        return e.kind != AudioEvent::Kind::Stop && e.clip == clipName;
    }));
}

void Audio::ClearPlayed() { S().record.clear(); }

void Audio::Update() { S().backend->Update(); }

bool Audio::settling() { return S().backend->settling(); }

bool Audio::searching() { return S().backend->searching(); }

void Audio::Shutdown() {
    AudioState& s = S();
    for (auto& [path, cached] : s.clips) {
        if (!cached.clip) continue;
        s.backend->Unload(cached.clip->handle());
        cached.clip->handle_ = 0;  // a clip still held somewhere plays nothing from now on
    }
    s.clips.clear();
    // Replacing the backend destroys the old one, which is what closes a mixer's device.
    s.backend = std::make_unique<SilentAudio>();
}

}  // namespace engine
