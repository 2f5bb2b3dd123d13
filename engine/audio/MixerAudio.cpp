/*
 * Plays sound through SDL2_mixer, with a silent fallback that answers while the device is being
 * opened and after opening has failed. A separate thread opens the device and leaves its result in
 * a few fields; the main thread collects it later and alone changes the state. Most calls first
 * ask whether the opener is still busy, which may itself complete the opening and move clips and
 * voices over from the fallback, and only then look at the state to choose between the fallback
 * and real channels. Clips and sources are known by number on both sides.
 */
#include "engine/audio/MixerAudio.h"

#include "engine/audio/PcmConvert.h"
#include "engine/audio/WavInfo.h"
#include "engine/core/Log.h"
#include "engine/sdl/SdlApi.h"

#include <algorithm>
#include <cmath>
#include <string>


namespace engine {

namespace {

// The tag of the channels that one-shots may use.
constexpr int kEffectGroup = 1;

// Out-of-range volumes are clamped before scaling to the mixer's 0..128: 0.5 gives 64, 0.3 gives
// 38 and 1.7 gives 128.
int MixVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

}  // namespace

// Owns a mixer chunk together with the samples it may point into. The destructor body runs before
// the members are destroyed, so the chunk is freed while its samples still exist.
struct MixerAudio::Chunk {
    Mix_Chunk* chunk = nullptr;
    std::vector<std::int16_t> samples;  // in the device's format, when converted here
    ~Chunk() {
        if (chunk) Mix().Mix_FreeChunk(chunk);
    }
};

MixerAudio::MixerAudio() {
    // SDL's shared start-up runs here, on the calling thread; the opener only starts its own
    // subsystem, which the video one does not share.
    std::string missing;
    if (!LoadSdl(SdlLibrary::Core, &missing)) {
        state_ = State::Failed;
        Log::Warning("Audio: no sound library (" + missing + "), playing silently");
        return;
    }
    if (Sdl().SDL_Init(0) != 0) {
        state_ = State::Failed;
        Log::Warning(std::string("Audio: no sound device (") + Sdl().SDL_GetError() + "), playing silently");
        return;
    }
    opener_ = std::thread([this] {
        Open();
        // SDL keeps per-thread error text; a thread SDL did not make must hand it back itself.
        Sdl().SDL_TLSCleanup();
        // Stored last with release order: once Pending reads true with acquire, what Open wrote to
        // openedOk_ and problem_ is visible too.
        openerDone_.store(true, std::memory_order_release);
    });
}

MixerAudio::~MixerAudio() { Close(); }

// Runs on the opener thread, so it leaves state_ and the logging to EnsureOpen on the main thread.
void MixerAudio::Open() {
    // The mixer library is opened here, off the main thread, like the device.
    if (!LoadSdl(SdlLibrary::Mixer, &problem_)) return;
    if (Sdl().SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        // SDL keeps its error text per thread, so it must be copied here; the main thread could
        // not read it later.
        problem_ = Sdl().SDL_GetError();
    } else if (Mix().Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        problem_ = Sdl().SDL_GetError();
        Sdl().SDL_QuitSubSystem(SDL_INIT_AUDIO);
    } else {
        openedOk_ = true;
    }
}

void MixerAudio::Close() {
    if (opener_.joinable()) {
        opener_.join();
        // The device opened but was never taken into use: no channels or chunks exist yet, so only
        // the device and its subsystem are closed.
        if (state_ == State::Unopened && openedOk_) {
            Mix().Mix_CloseAudio();
            Sdl().SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
    }
    if (state_ != State::Open) return;
    Mix().Mix_HaltChannel(-1);
    // Chunks are freed after the channels are halted and while the mixer is still open.
    chunks_.clear();
    Mix().Mix_CloseAudio();
    Sdl().SDL_QuitSubSystem(SDL_INIT_AUDIO);
    state_ = State::Unopened;
}

bool MixerAudio::EnsureOpen() {
    if (state_ == State::Open) return true;
    if (state_ == State::Failed) return false;
    // Returns at once when the opener has finished; otherwise it blocks the caller until the
    // device search ends.
    if (opener_.joinable()) opener_.join();
    if (!openedOk_) {
        state_ = State::Failed;
        Log::Warning("Audio: no sound device (" + problem_ + "), playing silently");
        return false;
    }
    Mix().Mix_AllocateChannels(kChannels);
    Mix().Mix_ReserveChannels(kSourceChannels);
    // With 24 channels and 4 reserved, sources use 0 to 3 and one-shots share 4 to 23, so 20
    // one-shots can overlap.
    Mix().Mix_GroupChannels(kSourceChannels, kChannels - 1, kEffectGroup);
    state_ = State::Open;
    const char* driver = Sdl().SDL_GetCurrentAudioDriver();
    Log::Info(std::string("Audio: sound device open (") + (driver ? driver : "?") + ")");
    return true;
}

bool MixerAudio::audible() const { return state_ == State::Open; }

// More than a query: the first call after the opener finishes settles the state, to Open or
// Failed, and does the handover. Callers must therefore read state_ after this call, not before.
bool MixerAudio::Pending() {
    if (state_ != State::Unopened) return false;
    if (!openerDone_.load(std::memory_order_acquire)) return true;
    if (EnsureOpen()) {
        TakeOverFromFallback();
    } else {
        pendingClips_.clear();  // they stay with the fallback, as everything does from now on
        pendingVoices_.clear();
    }
    return false;
}

// Clips go first because Play looks them up in chunks_. The state is already Open here, so Play
// does not enter Pending's handover again or change the map being walked.
void MixerAudio::TakeOverFromFallback() {
    for (const auto& [handle, file] : pendingClips_) {
        // The same handle: the facade's clips keep theirs.
        Decode(file, handle);  // says itself when it cannot
        fallback_.Unload(handle);
    }
    for (const auto& [source, wanted] : pendingVoices_) {
        // Asked before Release makes the fallback forget the source. A clip that ran out silently
        // is not started; one still playing starts from its beginning on the device.
        const bool stillPlaying = fallback_.IsPlaying(source);
        fallback_.Release(source);
        if (stillPlaying) Play(source, wanted.clip, wanted.loop, wanted.volume);
    }
    pendingClips_.clear();
    pendingVoices_.clear();
}

// Lets the handover happen even in frames where the game makes no sound call.
void MixerAudio::Update() { Pending(); }

std::optional<AudioBackend::LoadedClip> MixerAudio::Load(const std::string& file) {
    if (Pending()) {
        if (auto silent = fallback_.Load(file)) {
            pendingClips_[silent->handle] = file;
            // Keeps later handles clear of those the fallback gave out: after a silent handle 7
            // the next one is at least 8, so no decoded clip overwrites another.
            nextHandle_ = std::max(nextHandle_, silent->handle + 1);
            return silent;
        }
        // Not a file the fallback can read (not WAV): wait for the device after all.
    }
    if (!EnsureOpen()) return fallback_.Load(file);
    return Decode(file, nextHandle_++);
}

// Stores the decoded clip under the handle it is given, which is a new one from Load or an
// existing one during the handover.
std::optional<AudioBackend::LoadedClip> MixerAudio::Decode(const std::string& file, std::uint64_t handle) {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    // Conversion and length follow what the device really uses, which may differ from what was
    // requested.
    Mix().Mix_QuerySpec(&frequency, &format, &channels);
    auto chunk = std::make_unique<Chunk>();
    // 16-bit files are converted here (much faster than the mixer's own resampler); anything else
    // is left to the mixer.
    auto info = WavInfo::Read(file);
    if (info && format == AUDIO_S16SYS && channels > 0) {
        auto pcm = WavInfo::ReadPcm16(file, *info);
        if (!pcm.empty()) {
            chunk->samples = ConvertPcm16(pcm, info->sampleRate, info->channels, frequency, channels);
            // The mixer keeps this pointer without copying, so the samples must stay unchanged for
            // as long as the chunk lives.
            chunk->chunk = Mix().Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(chunk->samples.data()),
                                             static_cast<Uint32>(chunk->samples.size() * sizeof(std::int16_t)));
        }
    }
    if (!chunk->chunk) chunk->chunk = Mix().Mix_LoadWAV(file.c_str());
    if (!chunk->chunk) {
        Log::Warning("Audio: cannot decode " + file + ": " + Sdl().SDL_GetError());
        return std::nullopt;
    }
    const double frameBytes = static_cast<double>(channels) * (SDL_AUDIO_BITSIZE(format) / 8);
    // The chunk's size is in bytes of device format: 176400 bytes of 16-bit stereo at 44100 Hz is
    // 176400 / 4 / 44100 = 1 second. An unknown format gives 0 instead of a division by zero.
    const double length = frequency > 0 && frameBytes > 0 ? chunk->chunk->alen / frameBytes / frequency : 0.0;
    chunks_[handle] = std::move(chunk);
    return LoadedClip{handle, length};
}

void MixerAudio::Unload(std::uint64_t handle) {
    // Forgotten here so that the handover does not decode a clip nobody holds.
    if (Pending()) pendingClips_.erase(handle);
    if (state_ != State::Open) return fallback_.Unload(handle);
    auto it = chunks_.find(handle);
    if (it == chunks_.end()) return;
    // A chunk may not be freed while a channel still plays it.
    for (int ch = 0; ch < kChannels; ++ch)
        if (Mix().Mix_GetChunk(ch) == it->second->chunk) Mix().Mix_HaltChannel(ch);
    chunks_.erase(it);
}

void MixerAudio::PlayOneShot(std::uint64_t clip, float volume) {
    if (Pending() || state_ != State::Open) return fallback_.PlayOneShot(clip, volume);
    auto it = chunks_.find(clip);
    if (it == chunks_.end()) return;
    int channel = Mix().Mix_GroupAvailable(kEffectGroup);
    // With all effect channels busy, the one-shot that started longest ago is cut off for the new
    // one.
    if (channel < 0) channel = Mix().Mix_GroupOldest(kEffectGroup);
    if (channel < 0) return;
    // Volume first, so not one sample plays at the channel's previous level.
    Mix().Mix_HaltChannel(channel);
    Mix().Mix_Volume(channel, MixVolume(volume));
    Mix().Mix_PlayChannel(channel, it->second->chunk, 0);
}

// A source keeps its channel after Stop or the end of its clip, until Release. With 0 to 3 all
// assigned, a fifth source gets -1 even if the others are quiet.
int MixerAudio::ChannelOf(std::uint64_t source) {
    auto found = sourceChannels_.find(source);
    if (found != sourceChannels_.end()) return found->second;
    for (int ch = 0; ch < kSourceChannels; ++ch) {
        bool taken = std::any_of(sourceChannels_.begin(), sourceChannels_.end(), [ch](const auto& e) { return e.second == ch; });
        if (!taken) {
            sourceChannels_[source] = ch;
            return ch;
        }
    }
    return -1;
}

void MixerAudio::Play(std::uint64_t source, std::uint64_t clip, bool loop, float volume) {
    // Remembered for the handover while the fallback also plays it, so IsPlaying has an answer
    // meanwhile. A newer Play of the same source replaces the entry.
    if (Pending()) pendingVoices_[source] = Wanted{clip, loop, volume};
    if (state_ != State::Open) return fallback_.Play(source, clip, loop, volume);
    auto it = chunks_.find(clip);
    if (it == chunks_.end()) return;
    const int channel = ChannelOf(source);
    if (channel < 0) {
        Log::Warning("Audio: more playing sources than reserved channels; the clip is skipped");
        return;
    }
    Mix().Mix_HaltChannel(channel);
    Mix().Mix_Volume(channel, MixVolume(volume));
    // The mixer counts extra repeats: -1 repeats without end, 0 plays once.
    Mix().Mix_PlayChannel(channel, it->second->chunk, loop ? -1 : 0);
}

void MixerAudio::Stop(std::uint64_t source) {
    if (Pending()) pendingVoices_.erase(source);
    if (state_ != State::Open) return fallback_.Stop(source);
    auto it = sourceChannels_.find(source);
    if (it != sourceChannels_.end()) Mix().Mix_HaltChannel(it->second);
}

void MixerAudio::SetVolume(std::uint64_t source, float volume) {
    if (Pending()) {
        // Updates the remembered voice so it starts on the device at the latest volume. A source
        // with no entry needs none, since Play brings its own volume.
        auto wanted = pendingVoices_.find(source);
        if (wanted != pendingVoices_.end()) wanted->second.volume = volume;
    }
    if (state_ != State::Open) return fallback_.SetVolume(source, volume);
    auto it = sourceChannels_.find(source);
    if (it != sourceChannels_.end()) Mix().Mix_Volume(it->second, MixVolume(volume));
}

// Being const, it cannot run the handover, so the fallback answers until another call has done it.
bool MixerAudio::IsPlaying(std::uint64_t source) const {
    if (state_ != State::Open) return fallback_.IsPlaying(source);
    auto it = sourceChannels_.find(source);
    return it != sourceChannels_.end() && Mix().Mix_Playing(it->second) != 0;
}

void MixerAudio::Release(std::uint64_t source) {
    if (Pending()) pendingVoices_.erase(source);
    if (state_ != State::Open) return fallback_.Release(source);
    auto it = sourceChannels_.find(source);
    if (it == sourceChannels_.end()) return;
    Mix().Mix_HaltChannel(it->second);
    // Dropping the entry is what lets ChannelOf give this channel to another source.
    sourceChannels_.erase(it);
}

}  // namespace engine
