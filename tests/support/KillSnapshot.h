#pragma once
// What a SIGKILL at one moment would leave of the store: the store files copied as they stand
// (every commit is already in them), and a restart of the game on that copy. Take one from a
// bus listener to kill the game in the middle of a change.
#include "TempDir.h"
#include "TestWorld.h"

#include "engine/platform/PlayerPrefs.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

namespace testing_support {

class KillSnapshot {
public:
    // Copies the store files of `dataDir` now.
    explicit KillSnapshot(const std::string& dataDir) : files_(std::make_unique<TempDir>()) {
        namespace fs = std::filesystem;
        for (const char* name : {"prefs.db", "prefs.db-wal"}) {
            const fs::path file = fs::path(dataDir) / name;
            if (fs::exists(file)) fs::copy_file(file, fs::path(files_->path()) / name);
        }
    }

    // Ends the game without a flush worth keeping, puts the copied files in place of the store
    // and starts the game again on them (booted unless `boot` is false).
    void RestartOn(TestWorld& world, bool boot = true) const {
        namespace fs = std::filesystem;
        world.Restart(false);
        engine::PlayerPrefs::Close();
        for (const char* name : {"prefs.db", "prefs.db-wal", "prefs.db-shm"}) fs::remove(fs::path(world.dataDir()) / name);
        for (const auto& entry : fs::directory_iterator(files_->path()))
            fs::copy_file(entry.path(), fs::path(world.dataDir()) / entry.path().filename());
        engine::PlayerPrefs::Open(world.dataDir());
        if (boot) world.Boot();
    }

private:
    std::unique_ptr<TempDir> files_;
};

// Commits in the store's write-ahead journal since it last started over: frames that end a
// transaction and carry the journal's current salt. Around a change, the difference says in
// how many commits it reached the disk (a kill can fall between two).
inline int CommitsInJournal(const std::string& dataDir) {
    std::ifstream wal(std::filesystem::path(dataDir) / "prefs.db-wal", std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(wal)), std::istreambuf_iterator<char>());
    const auto u32 = [&bytes](std::size_t at) {
        return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) | (std::uint32_t{bytes[at + 2]} << 8) |
               std::uint32_t{bytes[at + 3]};
    };
    if (bytes.size() < 32) return 0;
    const std::uint32_t pageSize = u32(8), salt1 = u32(16), salt2 = u32(20);
    int commits = 0;
    for (std::size_t frame = 32; frame + 24 + pageSize <= bytes.size(); frame += 24 + pageSize) {
        if (u32(frame + 8) != salt1 || u32(frame + 12) != salt2) break;
        if (u32(frame + 4) != 0) ++commits;
    }
    return commits;
}

}  // namespace testing_support
