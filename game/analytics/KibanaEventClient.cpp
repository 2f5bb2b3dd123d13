/*
 * Sends a batch of events as one request and turns the request layer's answer into the typed
 * callbacks of the event client. Both public methods differ only in the operation and body type
 * they give to Send.
 */
#include "game/analytics/KibanaEventClient.h"

#include "game/analytics/KibanaAdsInternalRequestInput.h"
#include "game/analytics/KibanaInternalAdsOperation.h"
#include "game/analytics/KibanaMonetezatiaonAdsOperation.h"
#include "game/analytics/KibanamonetezationRequestInput.h"
#include "game/network/ClientBaseRequest.h"

namespace KibanaEvent {
namespace {

// Callers name only the operation and input; the output and list types are deduced from the
// arguments, so the success callback's type decides which output is built.
template <typename TOperation, typename TInput, typename TOutput, typename TList>
void Send(const TList& list, KibanaRequestSuccess<TOutput> onSuccess, KibanaRequestFail onFail) {
    ClientBaseRequest<TOperation, TInput, TOutput> request;
    request.KibanapHeader(false, "");
    // Copies the list of shared pointers, so the caller may change its own list afterwards; the
    // events themselves stay shared.
    request.RequestAPI.input.record = list;
    request.Request(
        [onSuccess = std::move(onSuccess)](const RequestOutput& raw) {
            if (!onSuccess) return;
            TOutput output;
            // Only the raw body is carried over; no member is parsed from it.
            output.output = raw.output;
            onSuccess(output);
        },
        [onFail = std::move(onFail)](const NetworkError& error) {
            // An empty callback is skipped, since calling an empty std::function throws.
            if (onFail) onFail(static_cast<std::int64_t>(error.state), error.message);
        });
}

}  // namespace

void KibanaEventClient::ReportMonetezationAdsEvent(const std::vector<std::shared_ptr<KibanaMonetezationAdsModel>>& list,
                                                   KibanaRequestSuccess<KibanaMonetezationRequestOutput> onSuccess,
                                                   KibanaRequestFail onFail) {
    Send<KibanaMonetezatiaonAdsOperation, KibanamonetezationRequestInput>(list, std::move(onSuccess), std::move(onFail));
}

void KibanaEventClient::ReportAdsInternalEvent(const std::vector<std::shared_ptr<AdsInternalModel>>& list,
                                               KibanaRequestSuccess<KibanaAdsInternalRequestOutput> onSuccess,
                                               KibanaRequestFail onFail) {
    Send<KibanaInternalAdsOperation, KibanaAdsInternalRequestInput>(list, std::move(onSuccess), std::move(onFail));
}

}  // namespace KibanaEvent
