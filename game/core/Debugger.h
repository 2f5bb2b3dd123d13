#pragma once
// The game's log helper: categories, the on-device "【Category】message" form and the editor's
// coloured form.
#include <map>
#include <string>
#include <string_view>

enum class DebuggerType { Default = 0, Network = 1, LocalData = 2, UmengLog = 3 };

class Debugger {
public:
    static void Log(std::string_view message, DebuggerType logType = DebuggerType::Default);
    static void LogError(std::string_view message, DebuggerType logType = DebuggerType::Default);
    static void LogWarning(std::string_view message, DebuggerType logType = DebuggerType::Default);
    static void TypeLog(std::string_view message, DebuggerType logType);
    static void LogTest(std::string_view message);

    static const char* CategoryName(DebuggerType type);
    // Lower-case hex of the first three letters' ASCII codes ("Network" -> "4e6574"), cached.
    static const std::string& CategoryColor(DebuggerType type);

    // The line TypeLog writes for the running platform profile.
    static std::string FormatTypeLog(std::string_view message, DebuggerType logType);

private:
    static std::map<std::string, std::string>& colorDic();
};
