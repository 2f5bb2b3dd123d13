#pragma once
// RIFF/WAVE writer for 16-bit PCM mono, the only format the game ships.
#include <cstdint>
#include <string>
#include <vector>

namespace sound_gen {

// The complete file image.
std::string EncodeWav(const std::vector<std::int16_t>& pcm, int sampleRate);
// Writes the image to `path`; false when the file cannot be written.
bool WriteWav(const std::string& path, const std::vector<std::int16_t>& pcm, int sampleRate);

}  // namespace sound_gen
