#pragma once
// Application and device facts: where saved data lives, where resources come from, which
// platform profile runs, and the version text.
#include <string>

namespace engine {

enum class RuntimePlatform { Android, IPhonePlayer, Editor };

class Application {
public:
    // Folder for the preference store, the log and other per-user files.
    static const std::string& persistentDataPath();
    static void SetPersistentDataPath(std::string path);
    // The platform's default per-user data folder ($XDG_DATA_HOME/plateful or ~/.local/share/plateful).
    static std::string DefaultDataPath();

    // Root of the shipped content (resources/).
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

    // Restores every fact to its start-up value (tests).
    static void Reset();

    friend class World;

private:
    static void SetFocused(bool focused);
    static void SetQuitting(bool quitting);
};

}  // namespace engine
