#pragma once
// Body of an event report: {"record": [event, ...]}, each event as its queue stores it. Text
// that is not valid UTF-8 is replaced rather than thrown on: a body must always be writable.
#include "game/analytics/KibanaEventStore.h"
#include "game/network/RequestInput.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace KibanaEvent {

template <typename TModel>
class KibanaRecordRequestInput : public RequestInput {
public:
    std::vector<std::shared_ptr<TModel>> record;

    std::string ToJson() const override {
        nlohmann::ordered_json body = nlohmann::ordered_json::object();
        body["record"] = KibanaEventStore<TModel>::ToJson(record);
        return body.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    }
};

}  // namespace KibanaEvent
