#pragma once
// Brings 16-bit samples to the device's rate and channel count once, at load time, so the mixer
// never converts while playing. Rates are changed by cubic (Catmull-Rom) interpolation, which
// is fast and clean for the gentle material the game ships.
#include <cstdint>
#include <vector>

namespace engine {

// `in` holds interleaved frames of `inChannels` at `inRate`; the result is interleaved frames of
// `outChannels` at `outRate`. Reads past either end wrap around, so a loop stays seamless.
std::vector<std::int16_t> ConvertPcm16(const std::vector<std::int16_t>& in, int inRate, int inChannels, int outRate,
                                       int outChannels);

}  // namespace engine
