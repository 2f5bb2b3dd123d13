#pragma once
// An append-only record of one JSON object per line in the data directory (the SDK substitutes
// write their events here). The file stays open while the data directory stays the same; every
// line is flushed at once, so a killed process keeps what was written.
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

namespace engine {

class JsonLinesFile {
public:
    // `fileName` is relative to Application::persistentDataPath(), read at every append.
    explicit JsonLinesFile(std::string fileName);

    // Appends `line` as one line of compact JSON. Returns false (and logs once per folder) when
    // the file cannot be written.
    bool Append(const nlohmann::ordered_json& line);
    // A new line object that starts with the wall-clock time: "time" (UTC, ISO 8601 with
    // milliseconds) and "time_ms" (milliseconds since 1970-01-01 UTC).
    static nlohmann::ordered_json StampedLine();
    // Full path of the file in the current data directory.
    std::string Path() const;

private:
    std::string fileName_;
    std::string openPath_;
    std::ofstream stream_;
    std::string failedPath_;
};

}  // namespace engine
