#pragma once
// The analytics service as the game uses it: started with an app key and a channel, named
// events with text attributes, and level progress. A real SDK implements this interface and is
// installed at start-up; until then the local substitute (LocalAnalyticsSdk) answers.
// Main thread only.
#include <map>
#include <memory>
#include <string>

namespace engine {

class AnalyticsSdk {
public:
    using Attributes = std::map<std::string, std::string>;

    virtual ~AnalyticsSdk() = default;

    virtual void Start(const std::string& appKey, const std::string& channel) = 0;
    virtual bool IsStarted() const = 0;
    virtual void Event(const std::string& name, const Attributes& attributes) = 0;
    // An event that also carries a number.
    virtual void EventValue(const std::string& name, const Attributes& attributes, int value) = 0;
    virtual void SetUserLevel(int level) = 0;
    virtual void StartLevel(const std::string& level) = 0;
    virtual void FinishLevel(const std::string& level) = 0;

    // The installed service, or the local substitute when none was installed.
    static AnalyticsSdk& Current();
    // Replaces the service for the rest of the process (until the next process reset).
    static void Install(std::unique_ptr<AnalyticsSdk> sdk);
};

}  // namespace engine
