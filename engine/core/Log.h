#pragma once
// Engine log: every line goes to stderr and, once a data directory is known, to a log file there.
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    // Opens (appends to) DIR/NAME.log as a second sink, NAME being the application identity's
    // product name. Safe to call again with another folder.
    static void OpenFile(const std::string& directory);
    // The log file's name inside its folder.
    static std::string FileName();
    static void CloseFile();
    // Tests turn stderr off to keep their output readable; the file sink is unaffected.
    static void SetConsoleEnabled(bool enabled);

    // Lets tests observe log lines: called for every line, after the sinks. Pass nullptr to remove.
    using Observer = void (*)(LogLevel, std::string_view, void* user);
    static void SetObserver(Observer observer, void* user);
};

}  // namespace engine
