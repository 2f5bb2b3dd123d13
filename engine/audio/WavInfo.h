#pragma once
// The header facts of a RIFF/WAVE file, read without loading its samples.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct WavInfo {
    int sampleRate = 0;
    int channels = 0;
    int bitsPerSample = 0;
    std::uint32_t dataBytes = 0;
    std::uint64_t dataOffset = 0;  // where the samples start in the file

    // Length in seconds.
    double seconds() const;
    // Parses the header of `file`; none when it is not a PCM WAVE file.
    static std::optional<WavInfo> Read(const std::string& file);
    // The samples of a 16-bit file, channels interleaved; empty when it is not 16-bit or short.
    static std::vector<std::int16_t> ReadPcm16(const std::string& file, const WavInfo& info);
};

}  // namespace engine
