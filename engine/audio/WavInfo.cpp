/*
 * Walks the chunks of a RIFF/WAVE file to collect the format and the place of the samples, without
 * loading them. Read() must succeed first, since ReadPcm16() opens the file again and relies on
 * the offset and size found there. Both report failure by an empty result and do not throw for a
 * malformed header.
 */
#include "engine/audio/WavInfo.h"

#include <array>
#include <cstring>
#include <fstream>

namespace engine {
namespace {

// Builds the value from bytes, so it works on any host byte order and alignment: 44 AC 00 00 in
// hex gives 44100.
std::uint32_t Le32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::uint16_t Le16(const unsigned char* p) {
    return static_cast<std::uint16_t>(static_cast<unsigned>(p[0]) | static_cast<unsigned>(p[1]) << 8);
}

bool ReadBytes(std::ifstream& in, unsigned char* out, std::size_t n) {
    in.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(n));
    // Compares the count because a read at the end of the file can deliver only part of the bytes
    // asked for.
    return static_cast<std::size_t>(in.gcount()) == n;
}

}  // namespace

double WavInfo::seconds() const {
    // One frame is a sample for every channel. With 8-bit mono at 22050 Hz, 33075 bytes last 1.5
    // seconds.
    const double frameBytes = static_cast<double>(channels) * (bitsPerSample / 8);
    if (sampleRate <= 0 || frameBytes <= 0) return 0;
    return static_cast<double>(dataBytes) / frameBytes / sampleRate;
}

std::optional<WavInfo> WavInfo::Read(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::array<unsigned char, 12> riff{};
    if (!in || !ReadBytes(in, riff.data(), riff.size())) return std::nullopt;
    if (std::memcmp(riff.data(), "RIFF", 4) != 0 || std::memcmp(riff.data() + 8, "WAVE", 4) != 0) return std::nullopt;
    WavInfo info;
    bool haveFormat = false;
    // Walk the chunks until the samples; anything else (lists, cues) is skipped.
    for (int guard = 0; guard < 64; ++guard) {
        std::array<unsigned char, 8> head{};
        if (!ReadBytes(in, head.data(), head.size())) return std::nullopt;
        const std::uint32_t size = Le32(head.data() + 4);
        if (std::memcmp(head.data(), "fmt ", 4) == 0) {
            std::array<unsigned char, 16> fmt{};
            // Longer format chunks are accepted; only the first 16 bytes are interpreted.
            if (size < fmt.size() || !ReadBytes(in, fmt.data(), fmt.size())) return std::nullopt;
            if (Le16(fmt.data()) != 1) return std::nullopt;  // PCM only
            info.channels = Le16(fmt.data() + 2);
            info.sampleRate = static_cast<int>(Le32(fmt.data() + 4));
            info.bitsPerSample = Le16(fmt.data() + 14);
            // Unusable values do not end the walk here; they make the data chunk below be refused.
            // A 12-bit file fails this way, as its samples are not whole bytes.
            haveFormat = info.channels > 0 && info.sampleRate > 0 && info.bitsPerSample % 8 == 0 && info.bitsPerSample > 0;
            // Skips the rest of the chunk plus the pad byte RIFF adds after an odd size: 18 skips
            // 2 more bytes, 16 skips none.
            in.seekg(static_cast<std::streamoff>(size - fmt.size() + (size & 1)), std::ios::cur);
        } else if (std::memcmp(head.data(), "data", 4) == 0) {
            if (!haveFormat) return std::nullopt;
            info.dataBytes = size;
            // The stream stands just past the chunk's head, which is where the samples begin.
            info.dataOffset = static_cast<std::uint64_t>(in.tellg());
            return info;
        } else {
            in.seekg(static_cast<std::streamoff>(size + (size & 1)), std::ios::cur);
        }
        if (!in) return std::nullopt;
    }
    // No data chunk among the first 64, so the search ends instead of following a long chain of
    // tiny chunks.
    return std::nullopt;
}

std::vector<std::int16_t> WavInfo::ReadPcm16(const std::string& file, const WavInfo& info) {
    if (info.bitsPerSample != 16) return {};
    std::ifstream in(file, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(info.dataOffset));
    std::vector<unsigned char> bytes(info.dataBytes);
    if (!in || !ReadBytes(in, bytes.data(), bytes.size())) return {};
    // An odd last byte is not half a sample to keep; the division drops it.
    std::vector<std::int16_t> samples(bytes.size() / 2);
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<std::int16_t>(Le16(&bytes[2 * i]));
    return samples;
}

}  // namespace engine
