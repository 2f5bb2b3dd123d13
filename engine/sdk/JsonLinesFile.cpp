/*
 * Appends JSON objects to a file in the persistent data directory, one per line, through a stream
 * kept open between calls. Append works out the path anew each time and reopens the stream when
 * the path has changed or the last write failed. StampedLine gives callers an object that already
 * holds the time, to which they add their own members.
 */
#include "engine/sdk/JsonLinesFile.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/WallClock.h"

#include <fmt/format.h>

#include <filesystem>

namespace engine {

JsonLinesFile::JsonLinesFile(std::string fileName) : fileName_(std::move(fileName)) {}

std::string JsonLinesFile::Path() const {
    return (std::filesystem::path(Application::persistentDataPath()) / fileName_).string();
}

nlohmann::ordered_json JsonLinesFile::StampedLine() {
    const std::int64_t ms = WallClock::Current().UtcMillis();
    // Rounds down for times before 1970 too, so the milliseconds stay within 0 to 999: -1 ms gives
    // second -1 and 999 ms.
    const std::int64_t seconds = ms >= 0 ? ms / 1000 : (ms - 999) / 1000;
    const CivilDateTime t = CivilFromSeconds(seconds);
    nlohmann::ordered_json line = nlohmann::ordered_json::object();
    line["time"] = fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", t.year, t.month, t.day, t.hour, t.minute,
                               t.second, ms - seconds * 1000);
    line["time_ms"] = ms;
    return line;
}

bool JsonLinesFile::Append(const nlohmann::ordered_json& line) {
    const std::string path = Path();
    if (path != openPath_ || !stream_.is_open()) {
        stream_.close();
        // Closing a stream that is not open sets its fail bit, so the state is cleared before the
        // new open.
        stream_.clear();
        std::error_code ec;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
        stream_.open(path, std::ios::out | std::ios::app | std::ios::binary);
        openPath_ = path;
    }
    if (stream_.is_open()) {
        // Invalid UTF-8 in a value is replaced rather than throwing out of an event call.
        stream_ << line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
        stream_.flush();
        if (stream_.good()) return true;
    }
    // Repeated failures on one path log once; a failure on another path logs again.
    if (failedPath_ != path) {
        failedPath_ = path;
        Log::Warning("cannot write " + path);
    }
    stream_.close();
    // Forgetting the path makes the next Append try to open the file again.
    openPath_.clear();
    return false;
}

}  // namespace engine
