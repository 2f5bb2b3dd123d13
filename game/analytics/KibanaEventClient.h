#pragma once
// Sends event batches to the report routes through the game's request driver, with the JSON
// content type and no session token. Callbacks are optional. Main thread only.
#include "game/analytics/AdsInternalModel.h"
#include "game/analytics/KibanaAdsInternalRequestOutput.h"
#include "game/analytics/KibanaMonetezationAdsModel.h"
#include "game/analytics/KibanaMonetezationRequestOutput.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace KibanaEvent {

// Receives the answer of a report that the server took.
template <typename TOutput>
using KibanaRequestSuccess = std::function<void(const TOutput&)>;
// Receives the error state (the request layer's ErrorState as a number) and its message.
using KibanaRequestFail = std::function<void(std::int64_t errorState, const std::string& errorMessage)>;

class KibanaEventClient {
public:
    static void ReportMonetezationAdsEvent(const std::vector<std::shared_ptr<KibanaMonetezationAdsModel>>& list,
                                           KibanaRequestSuccess<KibanaMonetezationRequestOutput> onSuccess,
                                           KibanaRequestFail onFail);
    static void ReportAdsInternalEvent(const std::vector<std::shared_ptr<AdsInternalModel>>& list,
                                       KibanaRequestSuccess<KibanaAdsInternalRequestOutput> onSuccess,
                                       KibanaRequestFail onFail);
};

}  // namespace KibanaEvent
