/*
 * Plays one clip at a time by binding its tracks to objects once, then applying them at an
 * advancing time in each Update. The bindings point into the clip's own tracks, so playing_ must
 * keep that clip alive for as long as bound_ is filled. A finished Once clip clears its playing
 * state before its callbacks run, which lets them start another.
 */
#include "engine/ui/anim/Animation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Animation::AddClip(std::shared_ptr<const AnimationClip> c) {
    if (!c) return;
    for (auto& existing : clips_) {
        if (existing->name == c->name) {
            // Replacing in place keeps the order, and so the default first clip. A running clip of
            // that name plays on in its old version, held by playing_.
            existing = std::move(c);
            return;
        }
    }
    clips_.push_back(std::move(c));
}

const AnimationClip* Animation::GetClip(const std::string& name) const {
    for (const auto& c : clips_) {
        if (c->name == name) return c.get();
    }
    return nullptr;
}

float Animation::GetClipLength(const std::string& name) const {
    if (const AnimationClip* c = GetClip(name)) return c->length;
    Log::Error("animation on '" + gameObject().name + "' has no clip '" + name + "'");
    return 0;
}

const std::string& Animation::playingClip() const {
    static const std::string none;
    return playing_ ? playing_->name : none;
}

bool Animation::Play() {
    if (!clip.empty()) return Play(clip);
    if (clips_.empty()) {
        Log::Error("animation on '" + gameObject().name + "' has no clips to play");
        return false;
    }
    return Play(clips_.front()->name);
}

bool Animation::Play(const std::string& name) {
    std::shared_ptr<const AnimationClip> found;
    for (const auto& c : clips_) {
        if (c->name == name) found = c;
    }
    if (!found) {
        Log::Error("animation on '" + gameObject().name + "' has no clip '" + name + "'");
        return false;
    }
    playing_ = found;
    time_ = 0;
    // Update skips this frame: played in frame 10, the clip first advances in frame 11.
    heldFrame_ = Time::frameCount();
    Bind(*found);
    ApplyBound(0);
    return true;
}

void Animation::Stop() {
    playing_.reset();
    bound_.clear();
    time_ = 0;
}

void Animation::Sample(const std::string& name, float seconds) {
    if (const AnimationClip* c = GetClip(name)) c->Sample(gameObject(), seconds);
}

void Animation::Bind(const AnimationClip& c) {
    bound_.clear();
    for (const auto& track : c.tracks) {
        GameObject* target = AnimationClip::Resolve(gameObject(), track.path);
        if (!target) {
            // A track without a target is dropped for this run, and the other tracks still play.
            Log::Warning("animation clip '" + c.name + "' on '" + gameObject().name + "': no object '" + track.path + "'");
            continue;
        }
        bound_.push_back({&track, target});
    }
}

void Animation::ApplyBound(float seconds) {
    for (auto& b : bound_) {
        // Bound objects may be destroyed during playback; their tracks are then skipped.
        if (GameObject* o = b.object.get()) AnimationClip::Apply(*b.track, *o, seconds);
    }
}

void Animation::Start() {
    // A clip already started by a Play call before Start is not restarted.
    if (playAutomatically && !IsPlaying()) Play();
}

void Animation::Update() {
    if (!playing_) return;
    if (Time::frameCount() == heldFrame_) return;
    time_ += Time::deltaTime();
    const double length = playing_->length;
    if (playing_->wrap == AnimationClip::Wrap::Loop) {
        // Keeps the overshoot, so a 1 s loop at 1.03 continues from 0.03. The length test avoids
        // fmod by zero.
        if (length > 0 && time_ > length) time_ = std::fmod(time_, length);
        ApplyBound(static_cast<float>(time_));
        return;
    }
    if (time_ < length) {
        ApplyBound(static_cast<float>(time_));
        return;
    }
    // Applies exactly the end, even when the frame steps past it: 0.98 + 0.05 on a 1 s clip still
    // shows the values at 1.
    ApplyBound(static_cast<float>(length));
    // Copied because releasing playing_ may destroy the clip that owns the name.
    const std::string name = playing_->name;
    playing_.reset();
    bound_.clear();
    time_ = length;
    RunEnd(name);
}

Animation::CallbackId Animation::AddOnEnd(EndCallback callback) {
    onEnd_.emplace_back(nextId_, std::move(callback));
    return nextId_++;
}

void Animation::RemoveOnEnd(CallbackId id) {
    std::erase_if(onEnd_, [id](const auto& e) { return e.first == id; });
}

void Animation::RunEnd(const std::string& name) {
    WeakRef<Animation> self(this);
    const auto batch = onEnd_;  // a callback may add or remove callbacks, or play again
    for (const auto& entry : batch) {
        // A callback may have destroyed this component, so no member can be touched before this
        // check.
        if (!self) return;
        // Named copies, not a structured binding: clang 14 cannot capture those in a lambda.
        const CallbackId id = entry.first;
        const auto& callback = entry.second;
        // Skips a callback that an earlier one in this batch removed. One added during the batch
        // waits for the next end.
        const bool stillListed = std::any_of(onEnd_.begin(), onEnd_.end(), [id](const auto& e) { return e.first == id; });
        if (stillListed && callback) callback(name);
    }
}

}  // namespace engine
