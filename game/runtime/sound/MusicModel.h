#pragma once
// One entry of the sound manager's clip list: which name a clip plays for.
#include "engine/audio/AudioClip.h"
#include "game/runtime/sound/MusicName.h"

#include <memory>

struct MusicModel {
    ::MusicName MusicName = ::MusicName::Bgm;
    std::shared_ptr<const engine::AudioClip> AudioClip;
};
