#pragma once
// The analytics substitute: every event becomes one line of DATA_DIR/analytics.jsonl —
// {"time", "time_ms", "name", "attributes"} (plus "value" for numeric events); level progress
// is written as the events "user_level", "start_level" and "finish_level" with a "level"
// member. The app key is kept in memory only.
#include "engine/sdk/AnalyticsSdk.h"
#include "engine/sdk/JsonLinesFile.h"

namespace engine {

class LocalAnalyticsSdk final : public AnalyticsSdk {
public:
    static constexpr const char* kFileName = "analytics.jsonl";

    LocalAnalyticsSdk();

    void Start(const std::string& appKey, const std::string& channel) override;
    bool IsStarted() const override { return started_; }
    void Event(const std::string& name, const Attributes& attributes) override;
    void EventValue(const std::string& name, const Attributes& attributes, int value) override;
    void SetUserLevel(int level) override;
    void StartLevel(const std::string& level) override;
    void FinishLevel(const std::string& level) override;

    const std::string& channel() const { return channel_; }

private:
    nlohmann::ordered_json Line(const std::string& name, const Attributes& attributes) const;

    bool started_ = false;
    std::string appKey_;
    std::string channel_;
    JsonLinesFile file_;
};

}  // namespace engine
