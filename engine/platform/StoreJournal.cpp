#include "engine/platform/StoreJournal.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

// The journal's layout, as SQLite's file format describes it.
constexpr std::uint32_t kMagic = 0x377f0682;  // low bit set: checksums over big-endian words
constexpr std::size_t kHeaderBytes = 32;
constexpr std::size_t kFrameHeaderBytes = 24;
constexpr std::uint32_t kIndexVersion = 3007000;

std::vector<unsigned char> ReadAll(const std::string& path, std::size_t limit) {
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> bytes;
    if (!in) return bytes;
    char buffer[65536];
    while (bytes.size() < limit && in.read(buffer, sizeof buffer).gcount() > 0)
        bytes.insert(bytes.end(), buffer, buffer + std::min<std::size_t>(static_cast<std::size_t>(in.gcount()), limit - bytes.size()));
    return bytes;
}

std::uint32_t BigEndian(const unsigned char* p) {
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}
std::uint32_t Native(const unsigned char* p) {
    std::uint32_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

struct Checksum {
    std::uint32_t s0 = 0, s1 = 0;
    bool bigEndianWords = true;
    void Add(const unsigned char* p, std::size_t bytes) {
        for (std::size_t i = 0; i + 8 <= bytes; i += 8) {
            const std::uint32_t a = bigEndianWords ? BigEndian(p + i) : Native(p + i);
            const std::uint32_t b = bigEndianWords ? BigEndian(p + i + 4) : Native(p + i + 4);
            s0 += a + s1;
            s1 += b + s0;
        }
    }
};

struct JournalFrames {
    bool headerOk = false;
    std::uint32_t salt1 = 0, salt2 = 0;
    std::int64_t lastCommit = 0;      // frames up to the last commit SQLite will replay
    // Frames of the same generation from the first bad one through the last commit after it;
    // 0 when no commit follows (a frame torn by a kill in an unfinished transaction loses nothing).
    std::int64_t laterOfThisRun = 0;
};

JournalFrames ReadFrames(const std::vector<unsigned char>& wal) {
    JournalFrames out;
    if (wal.size() < kHeaderBytes) return out;
    const std::uint32_t magic = BigEndian(wal.data());
    const std::uint32_t pageSize = BigEndian(wal.data() + 8);
    if ((magic & ~1u) != kMagic || pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1)) != 0) return out;
    Checksum sum;
    sum.bigEndianWords = (magic & 1u) != 0;
    sum.Add(wal.data(), 24);
    if (sum.s0 != BigEndian(wal.data() + 24) || sum.s1 != BigEndian(wal.data() + 28)) return out;
    out.headerOk = true;
    out.salt1 = BigEndian(wal.data() + 16);
    out.salt2 = BigEndian(wal.data() + 20);
    const std::size_t frameBytes = kFrameHeaderBytes + pageSize;
    bool broken = false;
    std::int64_t index = 0;
    std::int64_t sinceBreak = 0;
    for (std::size_t at = kHeaderBytes; at + frameBytes <= wal.size(); at += frameBytes) {
        ++index;
        const unsigned char* frame = wal.data() + at;
        const bool sameRun = BigEndian(frame + 8) == out.salt1 && BigEndian(frame + 12) == out.salt2;
        if (broken) {
            if (!sameRun) continue;
            ++sinceBreak;
            // A commit SQLite wrote after the bad frame, which it will not replay.
            if (BigEndian(frame + 4) != 0) out.laterOfThisRun = sinceBreak;
            continue;
        }
        Checksum next = sum;
        next.Add(frame, 8);
        next.Add(frame + kFrameHeaderBytes, pageSize);
        if (!sameRun || next.s0 != BigEndian(frame + 16) || next.s1 != BigEndian(frame + 20)) {
            // SQLite writes a frame's header and its page apart: a kill between the two leaves a
            // header over stale bytes. Only a commit after it shows that something was lost.
            broken = true;
            if (sameRun) sinceBreak = 1;
            continue;
        }
        sum = next;
        if (BigEndian(frame + 4) != 0) out.lastCommit = index;
    }
    return out;
}

// What the index remembers of an unclean end: the last committed frame and how many of them
// are already copied into the main file. Both copies of its header must agree.
struct IndexHeader {
    bool valid = false;
    std::int64_t maxFrame = 0;
    std::int64_t backfilled = 0;
    std::uint32_t salt1 = 0, salt2 = 0;
};

IndexHeader ReadIndex(const std::string& path) {
    IndexHeader out;
    const std::vector<unsigned char> shm = ReadAll(path, 136);
    if (shm.size() < 136 || std::memcmp(shm.data(), shm.data() + 48, 48) != 0) return out;
    if (Native(shm.data()) != kIndexVersion || shm[12] != 1) return out;
    out.valid = true;
    out.maxFrame = Native(shm.data() + 16);
    out.backfilled = Native(shm.data() + 96);
    out.salt1 = BigEndian(shm.data() + 32);
    out.salt2 = BigEndian(shm.data() + 36);
    return out;
}

}  // namespace

JournalCheck StoreJournal::Inspect(const std::string& storePath) {
    JournalCheck check;
    const std::string walPath = storePath + "-wal";
    std::error_code ec;
    check.journalPresent = fs::is_regular_file(walPath, ec);
    const std::uintmax_t walSize = check.journalPresent ? fs::file_size(walPath, ec) : 0;
    const std::vector<unsigned char> wal =
        check.journalPresent ? ReadAll(walPath, static_cast<std::size_t>(walSize)) : std::vector<unsigned char>{};
    const JournalFrames frames = ReadFrames(wal);
    const IndexHeader index = ReadIndex(storePath + "-shm");

    // Frames the journal itself shows were written but will not be replayed.
    std::int64_t lost = frames.headerOk ? frames.laterOfThisRun : 0;
    if (index.valid && index.maxFrame > index.backfilled) {
        const bool sameRun = frames.headerOk && frames.salt1 == index.salt1 && frames.salt2 == index.salt2;
        const std::int64_t kept = std::max(sameRun ? frames.lastCommit : 0, index.backfilled);
        if (sameRun || !frames.headerOk) lost = std::max(lost, index.maxFrame - kept);
    }
    if (!check.journalPresent) {
        if (lost > 0) check.problem = "the journal is missing";
    } else if (!frames.headerOk && walSize > 0) {
        check.problem = fmt::format("the journal's header is damaged ({} bytes ignored)", walSize);
        if (lost == 0) lost = 1;  // how much is unknown, but something was there
    } else if (lost > 0) {
        check.problem = fmt::format("the journal is damaged after frame {}", frames.lastCommit);
    }
    check.lostFrames = lost;
    return check;
}

}  // namespace engine
