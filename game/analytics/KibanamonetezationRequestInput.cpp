/*
 * Wraps the batch of events in a single JSON object for the report.
 */
#include "game/analytics/KibanamonetezationRequestInput.h"

#include "game/analytics/KibanaEventStore.h"

namespace KibanaEvent {

std::string KibanamonetezationRequestInput::ToJson() const {
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    body["record"] = KibanaEventStore<KibanaMonetezationAdsModel>::ToJson(record);
    // Invalid UTF-8 is written as the replacement character; the default handler would throw.
    return body.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace KibanaEvent
