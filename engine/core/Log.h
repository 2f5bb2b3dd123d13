#pragma once
// Engine log: every line goes to stderr and, once a data directory is known, to a log file there.
// The file rotates, so a game left running for weeks keeps a bounded log; in the file, a line
// identical to the one before it (same level, same text) is written once and then counted, and
// the count is written as "... repeated N times" when another line comes, at Flush and when the
// file closes. The console shows every line.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// How large the log file grows before it is rotated, and how many older files are kept
// (NAME.1.log is the newest of them).
struct LogFileLimits {
    std::size_t maxBytes = 5 * 1024 * 1024;
    std::size_t olderFiles = 3;
};

class Log {
public:
    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    // Opens (appends to) DIR/NAME.log as a second sink, NAME being the application identity's
    // product name. Safe to call again with another folder.
    static void OpenFile(const std::string& directory, LogFileLimits limits = {});
    // The log file's name inside its folder.
    static std::string FileName();
    static void CloseFile();
    // Writes a pending repeat count and flushes the sinks.
    static void Flush();
    // Tests turn stderr off to keep their output readable; the file sink is unaffected.
    static void SetConsoleEnabled(bool enabled);
    static bool consoleEnabled();

    // Lets tests observe log lines: called for every line, after the sinks. Pass nullptr to remove.
    using Observer = void (*)(LogLevel, std::string_view, void* user);
    static void SetObserver(Observer observer, void* user);
};

}  // namespace engine
