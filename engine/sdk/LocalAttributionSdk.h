#pragma once
// The attribution substitute: every event becomes one line of DATA_DIR/attribution.jsonl
// ({"time", "time_ms", "name", "token"}); the advertising and device ids come from
// DeviceIdentity. The app token is kept in memory only.
#include "engine/sdk/AttributionSdk.h"
#include "engine/sdk/DeviceIdentity.h"
#include "engine/sdk/JsonLinesFile.h"

#include <optional>

namespace engine {

class LocalAttributionSdk final : public AttributionSdk {
public:
    static constexpr const char* kFileName = "attribution.jsonl";

    LocalAttributionSdk();

    void Start(const AttributionConfig& config) override;
    bool IsStarted() const override { return started_; }
    void TrackEvent(const std::string& eventToken, const std::string& label) override;
    // Answers at once with the kept advertising id.
    void RequestAdvertisingId(std::function<void(const std::string&)> onAnswer) override;
    std::string DeviceId() override;

    // The configuration given to Start (tests).
    const AttributionConfig& config() const { return config_; }

private:
    const DeviceIdentity& Identity();

    AttributionConfig config_;
    bool started_ = false;
    JsonLinesFile file_;
    std::optional<DeviceIdentity> identity_;
};

}  // namespace engine
