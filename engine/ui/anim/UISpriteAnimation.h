#pragma once
// Frame-by-frame animation of the sprite on the same object: it shows, in natural order, every
// sprite of the sprite's atlas whose name starts with `namePrefix` ("CouldBoom1", "CouldBoom2",
// ... "CouldBoom10"), `framesPerSecond` frames a second on the unscaled clock. At the end of each
// pass it runs `onFinished`; it starts over when `loop` is set and stops otherwise.
//
// The state is open to subclasses, which may run their own timeline over it: `frameIndex`
// (position in `spriteNames`), `delta` (time not yet spent on frames), `active` (playing),
// `sprite` (the animated sprite) and `spriteNames` (rebuilt by RebuildSpriteList).
#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

class UISprite;

class UISpriteAnimation : public Component {
public:
    int framesPerSecond = 30;
    std::string namePrefix;
    bool loop = true;
    // Resize the sprite to each frame's natural size.
    bool snap = true;
    std::function<void()> onFinished;

    // Number of frames found for the prefix.
    int frames() const { return static_cast<int>(spriteNames.size()); }
    bool isPlaying() const { return active; }
    // Changes the prefix and rebuilds the frame list.
    void SetNamePrefix(const std::string& prefix);
    // Resumes from the current frame.
    void Play() { active = true; }
    void Pause() { active = false; }
    // Back to the first frame (shown at once) and playing.
    void ResetToBeginning();
    // Finds the sprite on this object and the frame names of its atlas for `namePrefix`.
    void RebuildSpriteList();

protected:
    void Start() override;
    void Update() override;
    // Shows frame `frameIndex` on the sprite (snapped when `snap`).
    void ShowFrame();

    int frameIndex = 0;
    float delta = 0;
    bool active = true;
    WeakRef<UISprite> sprite;
    std::vector<std::string> spriteNames;
};

}  // namespace engine
