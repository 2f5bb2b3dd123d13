#pragma once
// The device identifiers a phone's services would hand out: an advertising id (UUID form) and
// a device id (16 hex digits). Made once from a secure random source and kept in
// DATA_DIR/sdk_device.json, so they stay the same across runs of the same data folder.
#include <string>

namespace engine {

class DeviceIdentity {
public:
    static constexpr const char* kFileName = "sdk_device.json";

    // Both ids of the current data folder, made and saved on first use. A file that cannot be
    // read is logged and replaced by new ids.
    static DeviceIdentity Load();

    std::string advertisingId;
    std::string deviceId;

    // A random version-4 UUID in lower case ("3f2c…-…").
    static std::string NewUuid();
    // `count` random bytes as lower-case hex.
    static std::string RandomHex(std::size_t count);
};

}  // namespace engine
