// The sound generator must reproduce the shipped clips exactly, so that the committed files are
// never edited by hand; and what it ships must be small, clean, loopable PCM.
#include "TempDir.h"

#include "engine/audio/WavInfo.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

const std::string kSoundGenerator = PLATEFUL_BINARY_DIR "/tools/sound_gen/plateful-sound-gen";
const fs::path kShippedAudio = PLATEFUL_RESOURCES_DIR "/Audio";

std::string ReadAllBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Runs the generator without a shell, its output kept out of the test log; returns its exit status.
int RunGenerator(const std::string& outDir) {
    std::vector<std::string> storage = {kSoundGenerator, "--out", outDir};
    std::vector<char*> argv;
    for (std::string& a : storage) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, kSoundGenerator.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::set<std::string> WavFilesIn(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().extension() == ".wav") names.insert(entry.path().filename().string());
    return names;
}

// The samples of a 16-bit mono file written by the generator (44-byte header).
std::vector<std::int16_t> Samples(const fs::path& file) {
    const std::string bytes = ReadAllBytes(file);
    std::vector<std::int16_t> out;
    for (std::size_t i = 44; i + 1 < bytes.size(); i += 2) {
        const auto lo = static_cast<unsigned char>(bytes[i]);
        const auto hi = static_cast<unsigned char>(bytes[i + 1]);
        out.push_back(static_cast<std::int16_t>(static_cast<std::uint16_t>(lo | hi << 8)));
    }
    return out;
}

TEST(SoundGeneratorTest, RegeneratesTheShippedClipsByteForByte) {
    testing_support::TempDir out;
    ASSERT_EQ(RunGenerator(out.path()), 0);
    const auto generated = WavFilesIn(out.path());
    ASSERT_EQ(generated, WavFilesIn(kShippedAudio));
    for (const std::string& name : generated)
        EXPECT_TRUE(ReadAllBytes(fs::path(out.path()) / name) == ReadAllBytes(kShippedAudio / name)) << name << " differs";
}

TEST(SoundGeneratorTest, ShippedClipsAreSmallCleanMonoPcm) {
    const std::set<std::string> loops = {"Bgm.wav", "H5BG.wav"};
    std::uintmax_t total = 0;
    for (const std::string& name : WavFilesIn(kShippedAudio)) {
        const fs::path file = kShippedAudio / name;
        total += fs::file_size(file);
        auto info = engine::WavInfo::Read(file.string());
        ASSERT_TRUE(info) << name;
        EXPECT_EQ(info->channels, 1) << name;
        EXPECT_EQ(info->bitsPerSample, 16) << name;
        EXPECT_TRUE(info->sampleRate == 22050 || info->sampleRate == 44100) << name;
        if (name == "Bgm.wav") {
            EXPECT_GE(info->seconds(), 20.0);
            EXPECT_LE(info->seconds(), 30.0);
        } else if (!loops.count(name)) {
            EXPECT_LE(info->seconds(), 2.0) << name;
        }

        const auto samples = Samples(file);
        ASSERT_EQ(samples.size() * 2, info->dataBytes) << name;
        int peak = 0, biggestStep = 0;
        for (std::size_t i = 0; i < samples.size(); ++i) {
            peak = std::max(peak, std::abs(int{samples[i]}));
            if (i > 0) biggestStep = std::max(biggestStep, std::abs(samples[i] - samples[i - 1]));
        }
        EXPECT_LT(peak, 32767 * 9 / 10) << name << " comes near clipping";
        EXPECT_GT(peak, 32767 / 4) << name << " is too quiet";
        const int wrapStep = std::abs(samples.front() - samples.back());
        if (loops.count(name)) {
            // Running off the end into the start is no bigger a jump than any inside the loop.
            EXPECT_LE(wrapStep, biggestStep) << name;
        } else {
            // One-shots start and end in silence, so they never click.
            EXPECT_LE(std::abs(int{samples.front()}), 64) << name;
            EXPECT_LE(std::abs(int{samples.back()}), 64) << name;
        }
    }
    EXPECT_LT(total, 3u * 1024 * 1024);
}

}  // namespace
