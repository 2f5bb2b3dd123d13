/*
 * Builds the whole file in memory, a 44-byte header followed by the samples, and then saves it in
 * one write. The Put helpers append each number byte by byte, so the layout does not depend on the
 * machine's own byte order.
 */
#include "Wav.h"

#include <fstream>

namespace sound_gen {
namespace {

void Put16(std::string& out, std::uint32_t v) {
    // Low byte first, as RIFF requires: 44100 (0xAC44) is stored as 44 AC.
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>((v >> 8) & 0xFF));
}

void Put32(std::string& out, std::uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

}  // namespace

std::string EncodeWav(const std::vector<std::int16_t>& pcm, int sampleRate) {
    const auto dataBytes = static_cast<std::uint32_t>(pcm.size() * 2);
    const auto rate = static_cast<std::uint32_t>(sampleRate);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // The RIFF size leaves out its own first 8 bytes, hence 36 rather than 44.
    Put32(out, 36 + dataBytes);
    out += "WAVE";
    out += "fmt ";
    Put32(out, 16);        // fmt chunk size
    Put16(out, 1);         // PCM
    Put16(out, 1);         // mono
    Put32(out, rate);
    Put32(out, rate * 2);  // bytes per second
    Put16(out, 2);         // bytes per frame
    Put16(out, 16);        // bits per sample
    out += "data";
    Put32(out, dataBytes);
    for (std::int16_t s : pcm) Put16(out, static_cast<std::uint16_t>(s));
    return out;
}

bool WriteWav(const std::string& path, const std::vector<std::int16_t>& pcm, int sampleRate) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    const std::string image = EncodeWav(pcm, sampleRate);
    file.write(image.data(), static_cast<std::streamsize>(image.size()));
    // A failed open also ends here as false, since the write then does nothing.
    return static_cast<bool>(file);
}

}  // namespace sound_gen
