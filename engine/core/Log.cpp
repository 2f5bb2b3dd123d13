/*
 * Sends each line to a stderr console, a rotating file and one observer. The calls that touch the
 * shared LogState take its mutex, and the helpers in the unnamed namespace expect it to be held
 * already. Only the file folds identical consecutive lines into a count, which is written when a
 * different line, Flush, OpenFile or CloseFile comes. The product's identity must be set first,
 * since logger and file names are built from it.
 */
#include "engine/core/Log.h"

#include "engine/core/Application.h"

#include <fmt/format.h>
#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <filesystem>
#include <mutex>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::shared_ptr<spdlog::logger> console;
    std::shared_ptr<spdlog::logger> file;
    bool consoleEnabled = true;
    Log::Observer observer = nullptr;
    void* observerUser = nullptr;
    // The last line written, and how many identical lines came after it unwritten.
    bool hasLast = false;
    LogLevel lastLevel = LogLevel::Info;
    std::string lastMessage;
    long long repeats = 0;
};

// A function-local static is built on first use, so logging works even from another file's static
// initialisers.
LogState& State() {
    static LogState state;
    return state;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return spdlog::level::info;
        case LogLevel::Warning: return spdlog::level::warn;
        case LogLevel::Error: return spdlog::level::err;
    }
    return spdlog::level::info;
}

void Console(LogState& state, LogLevel level, std::string_view message) {
    if (!state.consoleEnabled) return;
    // Made with the first line shown, so the logger's name uses the identity known by then.
    if (!state.console) {
        state.console = spdlog::stderr_color_mt(Application::identity().productName + "-console");
        state.console->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
    }
    // The message goes in as an argument, not as the format, so braces in it are printed as they
    // are.
    state.console->log(ToSpd(level), "{}", message);
}

// Without an open file the line is dropped, though Write still counts repeats.
void ToFile(LogState& state, LogLevel level, std::string_view message) {
    if (!state.file) return;
    state.file->log(ToSpd(level), "{}", message);
    if (level == LogLevel::Error) state.file->flush();
}

// Writes the count of the lines folded into the file's last one, if any.
void FileRepeats(LogState& state) {
    if (state.repeats == 0) return;
    const long long n = state.repeats;
    // Cleared before writing, so a count is reported once. Four equal warnings give one full line,
    // then "repeated 3 times" at warning level.
    state.repeats = 0;
    ToFile(state, state.lastLevel, fmt::format("\u2026 repeated {} {}", n, n == 1 ? "time" : "times"));
}

}  // namespace

void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }

void Log::Write(LogLevel level, std::string_view message) {
    Observer observer = nullptr;
    void* user = nullptr;
    {
        std::lock_guard lock(State().mutex);
        auto& state = State();
        // The console shows every line (what runs beside the game may read it line by line).
        Console(state, level, message);
        // In the file, a retry that fails the same way every few seconds costs one comparison.
        if (state.hasLast && level == state.lastLevel && message == state.lastMessage) {
            ++state.repeats;
        } else {
            // The count must come before the new line and before lastLevel changes, because it
            // belongs to the previous message and uses its level.
            FileRepeats(state);
            ToFile(state, level, message);
            state.hasLast = true;
            state.lastLevel = level;
            state.lastMessage.assign(message);
        }
        observer = state.observer;
        user = state.observerUser;
    }
    // Called after the lock is released: the mutex is not recursive, so an observer that logs or
    // calls SetObserver would otherwise deadlock. The copies taken under the lock keep function
    // and user pointer a matching pair.
    if (observer) observer(level, message, user);
}

void Log::OpenFile(const std::string& directory, LogFileLimits limits) {
    std::lock_guard lock(State().mutex);
    auto& state = State();
    // Pending repeats belong to the old file, so they are written before it is let go.
    FileRepeats(state);
    // Makes the next line appear in full in the new file even when it equals the last one.
    state.hasLast = false;
    if (state.file) {
        state.file->flush();
        spdlog::drop(state.file->name());
        state.file.reset();
    }
    std::error_code ec;
    // The error code keeps this from throwing; if the folder is unusable, opening the sink below
    // fails and is caught.
    std::filesystem::create_directories(directory, ec);
    try {
        const std::string& product = Application::identity().productName;
        auto sink = std::make_shared<spdlog::sinks::rotating_file_sink_mt>(directory + "/" + FileName(), limits.maxBytes,
                                                                           limits.olderFiles);
        state.file = std::make_shared<spdlog::logger>(product + "-file", sink);
        state.file->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] %v");
        // Warnings and errors reach the file at once, while info lines may wait in the buffer for
        // one of those, Flush or CloseFile.
        state.file->flush_on(spdlog::level::warn);
    } catch (const spdlog::spdlog_ex& e) {
        // Uses the console logger directly, since Write would lock the held mutex again. The file
        // logger stays null, so later lines skip the file.
        if (state.console) state.console->error("cannot open log file in {}: {}", directory, e.what());
    }
}

std::string Log::FileName() { return Application::identity().productName + ".log"; }

void Log::CloseFile() {
    std::lock_guard lock(State().mutex);
    auto& state = State();
    FileRepeats(state);
    state.hasLast = false;  // the next file starts with its own first line
    if (state.file) {
        state.file->flush();
        state.file.reset();
    }
}

void Log::Flush() {
    std::lock_guard lock(State().mutex);
    auto& state = State();
    // Writes the count so far but keeps the last message, so further equal lines are still folded
    // and counted again from one.
    FileRepeats(state);
    if (state.file) state.file->flush();
    if (state.console) state.console->flush();
}

void Log::SetConsoleEnabled(bool enabled) {
    std::lock_guard lock(State().mutex);
    State().consoleEnabled = enabled;
}

bool Log::consoleEnabled() {
    std::lock_guard lock(State().mutex);
    return State().consoleEnabled;
}

void Log::SetObserver(Observer observer, void* user) {
    std::lock_guard lock(State().mutex);
    State().observer = observer;
    State().observerUser = user;
}

}  // namespace engine
