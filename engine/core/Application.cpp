/*
 * Keeps the process-wide application facts in one static record that the accessors read and change
 * without a lock. The two folder paths are worked out on first request and cached, and an empty
 * string means not worked out yet. SetIdentity() clears cached defaults but keeps paths that were
 * set explicitly, so it can run before or after them.
 */
#include "engine/core/Application.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace engine {
namespace {

struct AppState {
    ApplicationIdentity identity;
    // Each path is either set, or a default worked out from the identity on first use; a default
    // is worked out again after the identity changes.
    std::string dataPath;
    // Tells an explicit path from a cached default, since both are stored in dataPath.
    bool dataPathSet = false;
    std::string resourcesPath;
    bool resourcesPathSet = false;
    RuntimePlatform platform = RuntimePlatform::Android;
    bool focused = true;
    bool quitting = false;
    Signal<> quit;
    Signal<bool> focus;
};

// Created on the first call, so it is ready even when another file's static initialiser asks for
// it.
AppState& State() {
    static AppState state;
    return state;
}

std::string DefaultResourcesPath() {
    const auto& identity = State().identity;
    if (!identity.resourcesEnvVar.empty()) {
        // A variable that exists but is empty counts as not set.
        if (const char* env = std::getenv(identity.resourcesEnvVar.c_str()); env && *env) return env;
    }
    if (!identity.installedResourcesDir.empty()) {
        // An installed game runs from PREFIX/bin with its content in PREFIX/share, wherever PREFIX is.
        std::error_code ec;
        // The link gives the executable's real location, independent of the working directory.
        // Where it cannot be read, ec is set and the plain folder below is used.
        const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
        if (!ec) {
            // With the executable at /opt/game/bin/app and ../share/app/resources as the setting,
            // the normalised result is /opt/game/share/app/resources.
            const std::filesystem::path installed = exe.parent_path() / identity.installedResourcesDir;
            if (std::filesystem::is_directory(installed, ec)) return installed.lexically_normal().string();
        }
    }
    // Returned as given, so a relative folder depends on the working directory.
    return identity.resourcesDir;
}

}  // namespace

void Application::SetIdentity(ApplicationIdentity identity) {
    auto& s = State();
    s.identity = std::move(identity);
    // The folder name may have changed, so the next request builds the default again.
    if (!s.dataPathSet) s.dataPath.clear();
    if (!s.resourcesPathSet) s.resourcesPath.clear();
}

const ApplicationIdentity& Application::identity() { return State().identity; }

const std::string& Application::persistentDataPath() {
    auto& s = State();
    // The returned reference points at the stored string, so a later change of path or identity
    // shows through it. Copy it to keep the old value.
    if (s.dataPath.empty()) s.dataPath = DefaultDataPath();
    return s.dataPath;
}

void Application::SetPersistentDataPath(std::string path) {
    auto& s = State();
    s.dataPath = std::move(path);
    // Passing an empty path drops the override and brings the default back on the next request.
    s.dataPathSet = !s.dataPath.empty();
}

std::string Application::DefaultDataPath() {
    const std::string& folder = State().identity.dataFolderName;
    // With XDG_DATA_HOME=/data and the folder name app, this gives /data/app. HOME is tried next,
    // then a folder under the working directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/" + folder;
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/" + folder;
    return "./" + folder + "-data";
}

const std::string& Application::resourcesPath() {
    auto& s = State();
    if (s.resourcesPath.empty()) s.resourcesPath = DefaultResourcesPath();
    return s.resourcesPath;
}

void Application::SetResourcesPath(std::string path) {
    auto& s = State();
    s.resourcesPath = std::move(path);
    s.resourcesPathSet = !s.resourcesPath.empty();
}

RuntimePlatform Application::platform() { return State().platform; }
void Application::SetPlatform(RuntimePlatform platform) { State().platform = platform; }

// Matches exact lower-case text; on false, out keeps its previous value.
bool Application::ParsePlatform(const std::string& text, RuntimePlatform& out) {
    if (text == "android") out = RuntimePlatform::Android;
    else if (text == "ios") out = RuntimePlatform::IPhonePlayer;
    else if (text == "editor") out = RuntimePlatform::Editor;
    else return false;
    return true;
}

const std::string& Application::version() { return State().identity.version; }
const std::string& Application::identifier() { return State().identity.bundleId; }

bool Application::isFocused() { return State().focused; }
bool Application::isQuitting() { return State().quitting; }
// Only the flag changes here; the focus signal is not raised by this call.
void Application::SetFocused(bool focused) { State().focused = focused; }
void Application::SetQuitting(bool quitting) { State().quitting = quitting; }

Signal<>& Application::QuitSignal() { return State().quit; }
Signal<bool>& Application::FocusSignal() { return State().focus; }

void Application::Reset() {
    // The folder paths and their set flags also survive, along with the identity.
    auto& s = State();
    s.platform = RuntimePlatform::Android;
    s.focused = true;
    s.quitting = false;
}

}  // namespace engine
