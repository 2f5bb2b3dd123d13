/*
 * Turns each server call into a short-lived ClientBaseRequest: the headers are configured first,
 * then the operation and input fields are filled, then Request sends. The headers live in the
 * shared NetworkManager, not in the driver, so every call here sets them again before sending. Raw
 * answers go straight to the caller, while typed ones pass through Typed, which parses them and
 * sends a failed parse to the failure callback. Funnel events add a loop in which each failure
 * queues the next attempt.
 */
#include "game/network/Client.h"

#include "game/core/dispatch/MainDispatcher.h"
#include "game/network/CashCheckOperation.h"
#include "game/network/CashCheckRequestInput.h"
#include "game/network/ClientBaseRequest.h"
#include "game/network/InvitationCodeOperation.h"
#include "game/network/InvitationCodeRequestInput.h"
#include "game/network/LoginRequestInput.h"
#include "game/network/LoginRequestOperation.h"
#include "game/network/NetworkManager.h"
#include "game/network/RedeemOperation.h"
#include "game/network/RedeemRequestInput.h"
#include "game/network/ReportActiveOperation.h"
#include "game/network/ReportActiveRequestInput.h"
#include "game/network/ReportFunnelEventOperation.h"
#include "game/network/ReportFunnelEventRequestInput.h"
#include "game/network/ReportKeyEventOperation.h"
#include "game/network/ReportKeyEventRequestInput.h"
#include "game/network/SpecialRewardOperation.h"
#include "game/network/SpecialRewardRequestInput.h"
#include "game/network/SyncTimeOperation.h"
#include "game/network/UserTypeOperation.h"

#include <exception>
#include <optional>

namespace {

// Wraps a callback that may be empty in one that can be called regardless; calling an empty
// std::function directly would throw std::bad_function_call.
RequestFail PassFailure(RequestFail onFail) {
    return [onFail = std::move(onFail)](const NetworkError& error) {
        if (onFail) onFail(error);
    };
}

}  // namespace

// Adapts a typed success callback to the raw one the driver takes. With no success callback the
// answer is not even parsed, so an unreadable one then causes neither a log entry nor a failure
// call.
template <typename TOutput>
RequestSuccess<RequestOutput> Client::Typed(RequestSuccess<TOutput> onSuccess, RequestFail onFail) {
    return [onSuccess = std::move(onSuccess), onFail = std::move(onFail)](const RequestOutput& raw) {
        if (!onSuccess) return;
        // Declared outside the try block so that the parsed value is still there for the call
        // below it.
        std::optional<TOutput> parsed;
        try {
            parsed = TOutput::Parse(raw.output);
        } catch (const std::exception&) {
            FailUnreadableAnswer(onFail);
            return;
        }
        // Called outside the try block on purpose: an exception thrown by the caller's own
        // callback must not be reported as an unreadable answer.
        onSuccess(*parsed);
    };
}

// Builds the error by hand, since the exchange itself succeeded and gave none. It is logged before
// the callback check, so an empty `onFail` still leaves a log entry; LoginHelper relies on that by
// passing nullptr.
void Client::FailUnreadableAnswer(const RequestFail& onFail) {
    NetworkError error;
    error.state = ErrorState::Error;
    error.code = 0;
    error.message = kUnreadableAnswer;
    NetworkManager::LogFailure(error);
    if (onFail) onFail(error);
}

// Goes out without the token flag, as the login is what delivers the session token. The answer
// stays raw because NetworkDataManager has to decrypt it first.
void Client::LoginServer(RequestSuccess<RequestOutput> onSuccess, RequestFail onFail) {
    ClientBaseRequest<LoginRequestOperation, LoginRequestInput, RequestOutput> request;
    request.ConfigHttpHeader(false);
    request.Request(std::move(onSuccess), PassFailure(std::move(onFail)));
}

void Client::SyncTime(RequestSuccess<SyncTimeRequestOutput> onSuccess, RequestFail onFail) {
    ClientBaseRequest<SyncTimeOperation, RequestInput, SyncTimeRequestOutput> request;
    request.ConfigHttpHeader(false);
    // `onFail` is copied into both wrappers, not moved: one reports an answer that cannot be
    // parsed, the other a failed exchange. Moving it into either could leave the other empty.
    request.Request(Typed<SyncTimeRequestOutput>(std::move(onSuccess), onFail), PassFailure(onFail));
}

void Client::GetUserType(RequestSuccess<UserTypeRequestOutput> onSuccess, RequestFail onFail) {
    ClientBaseRequest<UserTypeOperation, RequestInput, UserTypeRequestOutput> request;
    request.ConfigHttpHeader(true);
    request.Request(Typed<UserTypeRequestOutput>(std::move(onSuccess), onFail), PassFailure(onFail));
}

void Client::ReportActive(RequestSuccess<RequestOutput> onSuccess, RequestFail onFail) {
    ClientBaseRequest<ReportActiveOperation, ReportActiveRequestInput, RequestOutput> request;
    request.ConfigHttpHeader(true);
    request.Request(std::move(onSuccess), PassFailure(std::move(onFail)));
}

// Sends one attempt. The two ids are captured by value because the driver and the parameters are
// gone by the time the failure arrives.
void Client::ReportFunnelEvent(std::int32_t bucketId, std::int32_t eventId, RequestSuccess<RequestOutput> onSuccess,
                               RequestFail onFail) {
    ClientBaseRequest<ReportFunnelEventOperation, ReportFunnelEventRequestInput, RequestOutput> request;
    request.ConfigHttpHeader(false);
    // The ids are set twice, on the operation and on the input, and the two pairs must agree.
    request.RequestAPI.operation.BucketId = bucketId;
    request.RequestAPI.operation.EventId = eventId;
    request.RequestAPI.input.bucket_id = bucketId;
    request.RequestAPI.input.event_id = eventId;
    request.Request(std::move(onSuccess), [bucketId, eventId, onFail = std::move(onFail)](const NetworkError& error) {
        // The next attempt is queued before the caller hears of the failure.
        MainDispatcher::Enqueue(RetryFunnelEvent(bucketId, eventId));
        if (onFail) onFail(error);
    });
}

// Waits, then starts a fresh attempt whose own failure queues this routine again. If an attempt
// fails at game second 10, the next goes out at about second 13. The retries carry no callbacks,
// so the caller hears of the first attempt only, even when a later one succeeds.
engine::Routine Client::RetryFunnelEvent(std::int32_t bucketId, std::int32_t eventId) {
    co_await engine::WaitForSeconds{kFunnelRetrySeconds};
    ReportFunnelEvent(bucketId, eventId, nullptr, nullptr);
}

void Client::ReportKeyEvent(std::int32_t eventId, RequestSuccess<RequestOutput> onSuccess, RequestFail onFail) {
    ClientBaseRequest<ReportKeyEventOperation, ReportKeyEventRequestInput, RequestOutput> request;
    request.ConfigHttpHeader(false);
    // As with funnel events, the id has to be set on both the operation and the input.
    request.RequestAPI.operation.EventId = eventId;
    request.RequestAPI.input.event_id = eventId;
    request.Request(std::move(onSuccess), PassFailure(std::move(onFail)));
}

void Client::GetSpecialReward(RequestSuccess<SpecialRewardRequestOutput> onSuccess, RequestFail onFail) {
    ClientBaseRequest<SpecialRewardOperation, SpecialRewardRequestInput, SpecialRewardRequestOutput> request;
    request.ConfigHttpHeader(true);
    request.Request(Typed<SpecialRewardRequestOutput>(std::move(onSuccess), onFail), PassFailure(onFail));
}

void Client::CashCheck(double rewardAmount, const std::string& rewardId, RequestSuccess<RequestOutput> onSuccess,
                       RequestFail onFail) {
    ClientBaseRequest<CashCheckOperation, CashCheckRequestInput, RequestOutput> request;
    request.ConfigHttpHeader(true);
    request.RequestAPI.input.reward_amount = rewardAmount;
    request.RequestAPI.input.reward_id = rewardId;
    request.Request(std::move(onSuccess), PassFailure(std::move(onFail)));
}

// The parameter names differ from the body's: cashNum is sent as coins_num and redeemId as
// withdraw_id.
void Client::Redeem(double moneyNum, std::int32_t cashNum, const std::string& redeemId,
                    RequestSuccess<RequestOutput> onSuccess, RequestFail onFail) {
    ClientBaseRequest<RedeemOperation, RedeemRequestInput, RequestOutput> request;
    request.ConfigHttpHeader(true);
    request.RequestAPI.input.money_num = moneyNum;
    request.RequestAPI.input.coins_num = cashNum;
    request.RequestAPI.input.withdraw_id = redeemId;
    request.Request(std::move(onSuccess), PassFailure(std::move(onFail)));
}

void Client::InvitationCodeSync(const std::string& invitationCode, RequestSuccess<RequestOutput> onSuccess,
                                RequestFail onFail) {
    ClientBaseRequest<InvitationCodeOperation, InvitationCodeRequestInput, RequestOutput> request;
    request.ConfigHttpHeader(true);
    request.RequestAPI.input.lk_code = invitationCode;
    request.Request(std::move(onSuccess), PassFailure(std::move(onFail)));
}
