#pragma once
// The composition root: the one place that knows every subsystem.
// Boots the game inside the engine and shuts it down cleanly: data folder, log file, preference
// store, the first scene; at the end the quit hooks and the final flush.
#include "game/features/Feature.h"

#include <optional>
#include <span>
#include <string>

struct GameAppOptions {
    std::string dataDir;       // empty: the platform's per-user folder
    std::string resourcesDir;  // empty: the shipped resources
    std::string platform = "android";
    std::string server;        // HOST:PORT; empty: the network settings' host
    bool autoplay = false;     // a bot plays through the pointer events
    std::string openWindow;    // a window shown over the main view once loaded ("RewardView")
    std::string language;      // the labels' language for this run ("fr" or a column name)
    // Accessibility choices given on the command line; each is saved as if chosen in the
    // settings window. Unset: the saved choice.
    std::optional<bool> reducedMotion;
    std::optional<bool> keepWindowsOpen;
    std::optional<int> musicVolume;  // percent, 0..100
    std::optional<int> soundVolume;  // percent, 0..100
    std::optional<int> textScale;    // percent: 100, 125 or 150
};

class GameApp {
public:
    // Returns false (after logging why) when the game cannot start.
    static bool Boot(const GameAppOptions& options);
    // After a Boot that returned false because of something the player can mend (a missing or
    // damaged resource): the one line to show them, "cannot start: …". Empty otherwise.
    static const std::string& BootFailure();
    // Quit hooks, final flush, store closed.
    static void Shutdown();
    // Everything process-wide back to start-up values, as a new launch finds it (the objects kept
    // across scene loads, the singletons, the store, the clock, the screen, the game state), so
    // that the next Boot in the same process starts as the first did. The data folder stays.
    static void ResetProcess();
    // Opens the save in `dataDir` with the game's reading of its values installed first, so a
    // value that no longer reads is recovered from a backup. False when it plays from memory.
    static bool OpenStore(const std::string& dataDir);
    // Installs the lower layers' hooks and makes every game component known to the template
    // factory (both once per process), and installs the game's features (game/app/boot/FeatureList),
    // or `features` instead, replacing those installed before. Before the first scene loads.
    static void RegisterComponents();
    static void RegisterComponents(std::span<const Feature> features);
};
