#pragma once
// Every clip the game ships, by the name it is loaded under (resources/Audio/NAME.wav).
#include "Track.h"

#include <string>
#include <vector>

namespace sound_gen {

struct Clip {
    std::string name;
    Track track;
};

// Effects at 44.1 kHz: short, soft, pitched to sit in C major with the music.
std::vector<Clip> BuildEffects();
// The looping music at 22.05 kHz: Bgm (the café loop) and H5BG (a shorter, lighter loop).
std::vector<Clip> BuildMusic();
// Both lists, effects first.
std::vector<Clip> BuildAllClips();

}  // namespace sound_gen
