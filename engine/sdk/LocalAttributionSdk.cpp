/*
 * Records attribution events as JSON lines and tells the configured callbacks, within the same
 * call, whether the write worked. Identifier requests are answered from a DeviceIdentity loaded on
 * first need.
 */
#include "engine/sdk/LocalAttributionSdk.h"

namespace engine {

LocalAttributionSdk::LocalAttributionSdk() : file_(kFileName) {}

void LocalAttributionSdk::Start(const AttributionConfig& config) {
    config_ = config;
    started_ = true;
}

void LocalAttributionSdk::TrackEvent(const std::string& eventToken, const std::string& label) {
    auto line = JsonLinesFile::StampedLine();
    line["name"] = label;
    line["token"] = eventToken;
    if (file_.Append(line)) {
        // Callbacks are optional; before Start, config_ is still the default one.
        if (config_.onEventSuccess) config_.onEventSuccess(eventToken);
    } else if (config_.onEventFailure) {
        config_.onEventFailure(eventToken, "the event record could not be written");
    }
}

void LocalAttributionSdk::RequestAdvertisingId(std::function<void(const std::string&)> onAnswer) {
    if (onAnswer) onAnswer(Identity().advertisingId);
}

std::string LocalAttributionSdk::DeviceId() { return Identity().deviceId; }

const DeviceIdentity& LocalAttributionSdk::Identity() {
    // Loaded once per object, so later changes to the identity file go unnoticed here.
    if (!identity_) identity_ = DeviceIdentity::Load();
    return *identity_;
}

}  // namespace engine
