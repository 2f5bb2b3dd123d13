#include "engine/core/Application.h"

#include <cstdlib>

namespace engine {
namespace {

struct AppState {
    std::string dataPath;
    std::string resourcesPath;
    RuntimePlatform platform = RuntimePlatform::Android;
    bool focused = true;
    bool quitting = false;
};

AppState& State() {
    static AppState state;
    return state;
}

std::string DefaultResourcesPath() {
    if (const char* env = std::getenv("PLATEFUL_RESOURCES"); env && *env) return env;
    return PLATEFUL_RESOURCES_DIR;
}

}  // namespace

const std::string& Application::persistentDataPath() {
    auto& s = State();
    if (s.dataPath.empty()) s.dataPath = DefaultDataPath();
    return s.dataPath;
}

void Application::SetPersistentDataPath(std::string path) { State().dataPath = std::move(path); }

std::string Application::DefaultDataPath() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/plateful";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/plateful";
    return "./plateful-data";
}

const std::string& Application::resourcesPath() {
    auto& s = State();
    if (s.resourcesPath.empty()) s.resourcesPath = DefaultResourcesPath();
    return s.resourcesPath;
}

void Application::SetResourcesPath(std::string path) { State().resourcesPath = std::move(path); }

RuntimePlatform Application::platform() { return State().platform; }
void Application::SetPlatform(RuntimePlatform platform) { State().platform = platform; }

bool Application::ParsePlatform(const std::string& text, RuntimePlatform& out) {
    if (text == "android") out = RuntimePlatform::Android;
    else if (text == "ios") out = RuntimePlatform::IPhonePlayer;
    else if (text == "editor") out = RuntimePlatform::Editor;
    else return false;
    return true;
}

const std::string& Application::version() {
    static const std::string v = PLATEFUL_VERSION;
    return v;
}

const std::string& Application::identifier() {
    static const std::string id = "com.plateful.game";
    return id;
}

bool Application::isFocused() { return State().focused; }
bool Application::isQuitting() { return State().quitting; }
void Application::SetFocused(bool focused) { State().focused = focused; }
void Application::SetQuitting(bool quitting) { State().quitting = quitting; }

void Application::Reset() {
    auto& s = State();
    s.platform = RuntimePlatform::Android;
    s.focused = true;
    s.quitting = false;
}

}  // namespace engine
