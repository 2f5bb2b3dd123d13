#pragma once
// The game's facade to its server: one operation per endpoint. Each builds a request driver,
// sets the token flag of its endpoint, fills the body and turns the answer into the caller's
// result type. Callbacks are optional; without a failure callback a failure is dropped, except
// for funnel events, which are sent again every 3 seconds of game time until the server takes
// them. A typed answer that cannot be read is logged once and reaches the failure callback.
// Main thread only.
#include "engine/core/Routine.h"
#include "game/network/NetworkCallbacks.h"
#include "game/network/RequestOutput.h"
#include "game/network/SpecialRewardRequestOutput.h"
#include "game/network/SyncTimeRequestOutput.h"
#include "game/network/UserTypeRequestOutput.h"

#include <cstdint>
#include <string>

class Client {
public:
    // Seconds of game time between two attempts of a funnel event.
    static constexpr double kFunnelRetrySeconds = 3.0;
    // Message of the error given when an answer cannot be read.
    static constexpr const char* kUnreadableAnswer = "The server's answer could not be read";

    // The login; the raw answer is the encrypted envelope.
    static void LoginServer(RequestSuccess<RequestOutput> onSuccess = nullptr, RequestFail onFail = nullptr);
    static void SyncTime(RequestSuccess<SyncTimeRequestOutput> onSuccess = nullptr, RequestFail onFail = nullptr);
    static void GetUserType(RequestSuccess<UserTypeRequestOutput> onSuccess = nullptr, RequestFail onFail = nullptr);
    static void ReportActive(RequestSuccess<RequestOutput> onSuccess = nullptr, RequestFail onFail = nullptr);
    // Posts to .../user_key_events/{bucketId}/{eventId}; retried every 3 s while it fails.
    static void ReportFunnelEvent(std::int32_t bucketId, std::int32_t eventId,
                                  RequestSuccess<RequestOutput> onSuccess = nullptr, RequestFail onFail = nullptr);
    static void ReportKeyEvent(std::int32_t eventId, RequestSuccess<RequestOutput> onSuccess = nullptr,
                               RequestFail onFail = nullptr);
    static void GetSpecialReward(RequestSuccess<SpecialRewardRequestOutput> onSuccess = nullptr,
                                 RequestFail onFail = nullptr);
    static void CashCheck(double rewardAmount, const std::string& rewardId,
                          RequestSuccess<RequestOutput> onSuccess = nullptr, RequestFail onFail = nullptr);
    static void Redeem(double moneyNum, std::int32_t cashNum, const std::string& redeemId,
                       RequestSuccess<RequestOutput> onSuccess = nullptr, RequestFail onFail = nullptr);
    static void InvitationCodeSync(const std::string& invitationCode, RequestSuccess<RequestOutput> onSuccess = nullptr,
                                   RequestFail onFail = nullptr);

    // An answer that arrived but cannot be used: logged once (never its text) and handed to
    // `onFail` as an Error.
    static void FailUnreadableAnswer(const RequestFail& onFail);

private:
    template <typename TOutput>
    static RequestSuccess<RequestOutput> Typed(RequestSuccess<TOutput> onSuccess, RequestFail onFail);
    static engine::Routine RetryFunnelEvent(std::int32_t bucketId, std::int32_t eventId);
};
