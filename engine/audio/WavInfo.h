#pragma once
// The header facts of a RIFF/WAVE file, read without loading its samples.
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

struct WavInfo {
    int sampleRate = 0;
    int channels = 0;
    int bitsPerSample = 0;
    std::uint32_t dataBytes = 0;

    // Length in seconds.
    double seconds() const;
    // Parses the header of `file`; none when it is not a PCM WAVE file.
    static std::optional<WavInfo> Read(const std::string& file);
};

}  // namespace engine
