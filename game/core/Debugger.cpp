/*
 * Forwards messages to the engine log. Log, LogError and LogWarning pass the text on unchanged and
 * ignore the category; TypeLog prefixes it with the category name, and in the editor also wraps it
 * in a colour tag whose value is derived from that name and cached.
 */
#include "game/core/Debugger.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"

#include <fmt/format.h>

void Debugger::Log(std::string_view message, DebuggerType) { engine::Log::Info(message); }
void Debugger::LogError(std::string_view message, DebuggerType) { engine::Log::Error(message); }
void Debugger::LogWarning(std::string_view message, DebuggerType) { engine::Log::Warning(message); }

void Debugger::TypeLog(std::string_view message, DebuggerType logType) {
    engine::Log::Info(FormatTypeLog(message, logType));
}

void Debugger::LogTest(std::string_view message) {
    engine::Log::Info(fmt::format("<color=#00ff00>{}</color>", message));
}

const char* Debugger::CategoryName(DebuggerType type) {
    switch (type) {
        case DebuggerType::Default: return "Default";
        case DebuggerType::Network: return "Network";
        case DebuggerType::LocalData: return "LocalData";
        case DebuggerType::UmengLog: return "UmengLog";
    }
    // Reached only by a value outside the enumerators, which is then logged as Default.
    return "Default";
}

std::map<std::string, std::string>& Debugger::colorDic() {
    static std::map<std::string, std::string> dic;
    return dic;
}

// The returned reference stays valid as more categories are cached, since std::map insertion does
// not move existing entries.
const std::string& Debugger::CategoryColor(DebuggerType type) {
    const std::string name = CategoryName(type);
    auto& dic = colorDic();
    auto it = dic.find(name);
    if (it != dic.end()) return it->second;
    std::string color;
    // Three letters at two digits each give the six digits of an RGB colour: "Default" becomes
    // "446566".
    for (std::size_t i = 0; i < 3 && i < name.size(); ++i) color += fmt::format("{:02x}", static_cast<unsigned char>(name[i]));
    return dic.emplace(name, color).first->second;
}

std::string Debugger::FormatTypeLog(std::string_view message, DebuggerType logType) {
    if (engine::Application::platform() == engine::RuntimePlatform::Editor) {
        return fmt::format("<color=#{}>【{}】{}</color>", CategoryColor(logType), CategoryName(logType), message);
    }
    return fmt::format("【{}】{}", CategoryName(logType), message);
}
