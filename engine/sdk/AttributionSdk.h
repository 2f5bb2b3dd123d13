#pragma once
// The attribution service as the game uses it: started once with the app's token, then
// conversion events by their tokens, and the device's advertising identifiers. A real SDK
// implements this interface and is installed at start-up; until then the local substitute
// (LocalAttributionSdk) answers. Main thread only.
#include <functional>
#include <memory>
#include <string>

namespace engine {

enum class AttributionEnvironment { Sandbox, Production };
enum class AttributionLogLevel { Verbose, Debug, Info, Warn, Error, Assert, Suppress };

// Everything the service is started with. The handlers may be empty.
struct AttributionConfig {
    std::string appToken;
    AttributionEnvironment environment = AttributionEnvironment::Production;
    AttributionLogLevel logLevel = AttributionLogLevel::Suppress;
    bool sendInBackground = false;
    bool eventBufferingEnabled = false;
    bool launchDeferredDeeplink = false;
    std::function<void(const std::string& attribution)> onAttributionChanged;
    std::function<void(const std::string& deeplink)> onDeferredDeeplink;
    std::function<void(const std::string& eventToken)> onEventSuccess;
    std::function<void(const std::string& eventToken, const std::string& message)> onEventFailure;
};

class AttributionSdk {
public:
    virtual ~AttributionSdk() = default;

    virtual void Start(const AttributionConfig& config) = 0;
    virtual bool IsStarted() const = 0;
    // Sends one event by its token. `label` names it in local records; a real SDK may ignore it.
    virtual void TrackEvent(const std::string& eventToken, const std::string& label) = 0;
    // Asks for the advertising id; `onAnswer` runs on the main thread, at once or later.
    virtual void RequestAdvertisingId(std::function<void(const std::string&)> onAnswer) = 0;
    // The service's own id of this device; "" while it has none.
    virtual std::string DeviceId() = 0;

    // The installed service, or the local substitute when none was installed.
    static AttributionSdk& Current();
    // Replaces the service for the rest of the process (until the next process reset).
    static void Install(std::unique_ptr<AttributionSdk> sdk);
};

}  // namespace engine
