// plateful-sound-gen: synthesizes every sound the game ships into resources/Audio.
//
//   plateful-sound-gen              regenerate the shipped clips in place
//   plateful-sound-gen --out DIR    write them into DIR instead
//
// The output depends on nothing but this source, so the shipped files can be checked against it.
#include "Clips.h"
#include "Wav.h"

#include <cstdio>
#include <filesystem>
#include <string>

#ifndef PLATEFUL_AUDIO_DIR
#define PLATEFUL_AUDIO_DIR "resources/Audio"
#endif

int main(int argc, char** argv) {
    std::string out = PLATEFUL_AUDIO_DIR;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--out" && i + 1 < argc) {
            out = argv[++i];
        } else {
            std::fprintf(stderr, "usage: %s [--out DIR]\n", argv[0]);
            return 2;
        }
    }
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    if (ec) {
        std::fprintf(stderr, "cannot create %s: %s\n", out.c_str(), ec.message().c_str());
        return 1;
    }
    long long total = 0;
    for (const sound_gen::Clip& clip : sound_gen::BuildAllClips()) {
        const std::string path = out + "/" + clip.name + ".wav";
        if (!sound_gen::WriteWav(path, clip.track.ToPcm16(), clip.track.rate())) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
        const long long bytes = 44 + clip.track.size() * 2;
        total += bytes;
        std::printf("%-14s %6.2f s  %5d Hz  %8lld bytes\n", clip.name.c_str(), clip.track.seconds(), clip.track.rate(),
                    bytes);
    }
    std::printf("total %lld bytes in %s\n", total, out.c_str());
    return 0;
}
