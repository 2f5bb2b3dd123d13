#pragma once
// Plays named animation clips (see AnimationClip.h for the format) on the objects below its own.
// One clip plays at a time, on the game clock. A Once clip stops at its end, holding its last
// values, and runs the end callbacks with its name; a Loop clip plays until stopped.
//
// Time: the frame in which Play is called shows the clip's first values; time runs from the next
// frame, so a clip of 1 s played between frames ends exactly 1 s of steps later.
#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/ui/anim/AnimationClip.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Animation : public Component {
public:
    using EndCallback = std::function<void(const std::string& clipName)>;
    using CallbackId = std::uint64_t;

    // Clip played when the component starts, if `playAutomatically` (default: the first clip).
    std::string clip;
    bool playAutomatically = false;

    // Adds a clip, replacing one of the same name.
    void AddClip(std::shared_ptr<const AnimationClip> added);
    void AddClip(AnimationClip added) { AddClip(std::make_shared<const AnimationClip>(std::move(added))); }
    const AnimationClip* GetClip(const std::string& name) const;
    const std::vector<std::shared_ptr<const AnimationClip>>& clips() const { return clips_; }
    // Length in seconds of the named clip; 0 (logged) when there is no such clip.
    float GetClipLength(const std::string& name) const;

    // Plays the default clip, or the named one, from its beginning (stopping any other).
    // False (logged) when the clip is unknown.
    bool Play();
    bool Play(const std::string& name);
    // Stops where it is; the objects keep their current values and no end callback runs.
    void Stop();
    bool IsPlaying() const { return playing_ != nullptr; }
    bool IsPlaying(const std::string& name) const { return playing_ && playing_->name == name; }
    // Name of the playing clip, or "".
    const std::string& playingClip() const;
    // Seconds into the playing clip.
    float time() const { return static_cast<float>(time_); }
    // Applies the named clip at `seconds` without playing it.
    void Sample(const std::string& name, float seconds);

    // End callbacks, run with the clip's name when a Once clip reaches its end.
    CallbackId AddOnEnd(EndCallback callback);
    void RemoveOnEnd(CallbackId id);

protected:
    void Start() override;
    void Update() override;

private:
    struct Target {
        const AnimationTrack* track;
        WeakRef<GameObject> object;
    };
    void Bind(const AnimationClip& clip);
    void ApplyBound(float seconds);
    void RunEnd(const std::string& name);

    std::vector<std::shared_ptr<const AnimationClip>> clips_;
    std::shared_ptr<const AnimationClip> playing_;
    std::vector<Target> bound_;
    double time_ = 0;
    std::int64_t heldFrame_ = -1;
    std::vector<std::pair<CallbackId, EndCallback>> onEnd_;
    CallbackId nextId_ = 1;
};

}  // namespace engine
