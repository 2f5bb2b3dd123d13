#pragma once
// The network settings of the build: server hosts, connection limits and time-outs, client
// names, the application id and the passphrase of the login answer. Loaded from the settings
// object "NetworkConfig"; a member that is missing, or of the wrong kind, keeps the default of
// a new settings object (and is logged).
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>

class NetworkConfig {
public:
    // Host (and port) of the development server.
    std::string DevServerDomain;
    // Host (and port) of the production server.
    std::string ProServerDomain;
    // Simultaneous connections per server.
    std::uint8_t MaxConnectionPerServer = 4;
    // Request time-out, seconds.
    int RequestTimeout = 30;
    // Connect time-out, seconds.
    int ConnectionTimeout = 30;
    // Client names of the iOS build, the Android build and the desktop editor.
    std::string IOSClientName;
    std::string AnClientName;
    std::string EditorClientName;
    // The application id sent to the server.
    std::string ApplicationId;
    // Passphrase of the login answer's encryption. Never logged.
    std::string SecretKey;

    // Reads the settings object "NetworkConfig" (shipped, then the user's override); none when
    // neither exists.
    static std::optional<NetworkConfig> Load();
    // The settings from a JSON object, members over the defaults.
    static NetworkConfig FromJson(const nlohmann::json& settings);
};
