/*
 * Builds the report body from the queued events.
 */
#include "game/analytics/KibanaAdsInternalRequestInput.h"

#include "game/analytics/KibanaEventStore.h"

namespace KibanaEvent {

std::string KibanaAdsInternalRequestInput::ToJson() const {
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    body["record"] = KibanaEventStore<AdsInternalModel>::ToJson(record);
    // Compact output; invalid UTF-8 is replaced, where the default handler would throw.
    return body.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace KibanaEvent
