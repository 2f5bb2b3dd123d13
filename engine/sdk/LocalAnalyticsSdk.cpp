/*
 * Turns analytics calls into stamped JSON lines and appends them to one file. Line builds the
 * common part, and the calls that carry a number or a level add one more member before handing the
 * object to JsonLinesFile. Start only stores its arguments and sets a flag; events are recorded
 * whether or not it has run.
 */
#include "engine/sdk/LocalAnalyticsSdk.h"

namespace engine {

LocalAnalyticsSdk::LocalAnalyticsSdk() : file_(kFileName) {}

void LocalAnalyticsSdk::Start(const std::string& appKey, const std::string& channel) {
    appKey_ = appKey;
    channel_ = channel;
    started_ = true;
}

nlohmann::ordered_json LocalAnalyticsSdk::Line(const std::string& name, const Attributes& attributes) const {
    auto line = JsonLinesFile::StampedLine();
    line["name"] = name;
    // Set to an object first, so an event without attributes writes {} rather than null.
    line["attributes"] = nlohmann::ordered_json::object();
    for (const auto& [key, value] : attributes) line["attributes"][key] = value;
    return line;
}

void LocalAnalyticsSdk::Event(const std::string& name, const Attributes& attributes) {
    file_.Append(Line(name, attributes));
}

void LocalAnalyticsSdk::EventValue(const std::string& name, const Attributes& attributes, int value) {
    auto line = Line(name, attributes);
    // Members keep their insertion order in ordered_json, so this one comes after the attributes.
    line["value"] = value;
    file_.Append(line);
}

void LocalAnalyticsSdk::SetUserLevel(int level) {
    auto line = Line("user_level", {});
    line["level"] = level;
    file_.Append(line);
}

void LocalAnalyticsSdk::StartLevel(const std::string& level) {
    auto line = Line("start_level", {});
    line["level"] = level;
    file_.Append(line);
}

void LocalAnalyticsSdk::FinishLevel(const std::string& level) {
    auto line = Line("finish_level", {});
    line["level"] = level;
    file_.Append(line);
}

}  // namespace engine
