#pragma once
// Application and device facts: where saved data lives, where resources come from, which
// platform profile runs, and the version text. The product's own names come from the game at
// boot (SetIdentity); the engine writes none of them.
#include "engine/core/Signal.h"

#include <string>

namespace engine {

enum class RuntimePlatform { Android, IPhonePlayer, Editor };

// What the product is called and where its things live, given by the game before anything else.
struct ApplicationIdentity {
    std::string productName = "app";     // names the log file (NAME.log) and the loggers
    std::string dataFolderName = "app";  // per-user data folder; ./NAME-data when there is no home
    std::string bundleId;                // the store identifier
    std::string resourcesEnvVar;         // environment variable that overrides the resources folder
    std::string resourcesDir = "resources";  // the resources folder when nothing overrides it
    // An installed copy's resources, relative to the executable's folder
    // ("../share/NAME/resources"); used before resourcesDir when that folder exists.
    std::string installedResourcesDir;
    std::string version = "0.0.0";
};

class Application {
public:
    // Takes the product's names; call once at boot, before the first log line or data path.
    static void SetIdentity(ApplicationIdentity identity);
    static const ApplicationIdentity& identity();

    // Folder for the preference store, the log and other per-user files.
    static const std::string& persistentDataPath();
    static void SetPersistentDataPath(std::string path);
    // The platform's default per-user data folder: $XDG_DATA_HOME/NAME or ~/.local/share/NAME,
    // NAME being the identity's data folder name.
    static std::string DefaultDataPath();

    // Root of the shipped content: the folder set, else the one the identity's environment
    // variable names, else the installed folder beside the executable when there is one, else
    // the identity's folder.
    static const std::string& resourcesPath();
    static void SetResourcesPath(std::string path);

    static RuntimePlatform platform();
    static void SetPlatform(RuntimePlatform platform);
    // "android", "ios", "editor" → platform; returns false for anything else.
    static bool ParsePlatform(const std::string& text, RuntimePlatform& out);

    static const std::string& version();
    static const std::string& identifier();

    static bool isFocused();
    static bool isQuitting();

    // Announced after every component heard OnApplicationQuit.
    static Signal<>& QuitSignal();
    // Announced with the new focus after every component heard OnApplicationFocus.
    static Signal<bool>& FocusSignal();

    // Restores the platform, focus and quitting facts to their start-up values (tests). The
    // identity stays: it is the product's, set once. Subscribers leave through the reset registry.
    static void Reset();

    friend class World;

private:
    static void SetFocused(bool focused);
    static void SetQuitting(bool quitting);
};

}  // namespace engine
