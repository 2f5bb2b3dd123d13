/*
 * Answers the POST requests by which a logged-in user draws a special reward, reports a cash
 * reward, redeems coins or enters an invitation code. Each handler first has BearerAuth match the
 * token with the uid in the body. The three paying handlers then build a replay key with KeyOf,
 * check the fields, and do their store work inside ctx.store.Once, whose StoredAnswer is what Send
 * writes out. Invitation has no timestamp or key and goes straight to the store. In the handlers
 * an empty optional from the store means a failure and becomes a 500, while refusals by rule are
 * ordinary answers with their own status.
 */
#include "server/ActivityRoutes.h"

#include "server/BearerAuth.h"
#include "server/EmailRules.h"
#include "server/HttpReply.h"
#include "server/SecureRandom.h"

#include <cmath>
#include <cstdint>

namespace devserver {
namespace {

using nlohmann::json;

std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    // Text of blanks alone must leave here: substr with npos as its start would throw.
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// A paying request's timestamp may be this far from the server clock; its answer is kept longer.
constexpr std::int64_t kTimestampWindowMs = 10 * 60 * 1000;

// Start of the UTC day of `ms`.
std::int64_t UtcDayStart(std::int64_t ms) {
    constexpr std::int64_t kDay = 86400000;
    // The remainder of a negative number is negative in C++, so a day is added and the remainder
    // taken again. For ms = -1 this gives 86399999 and a day start of -86400000; a plain remainder
    // would give 0, which lies after ms.
    const std::int64_t rest = ((ms % kDay) + kDay) % kDay;
    return ms - rest;
}

StoredAnswer OkAnswer(const json& data) {
    return {200, json{{"code", 0}, {"msg", "ok"}, {"data", data}}.dump(), false};
}

// The status goes out twice, as the HTTP status and as "code" in the body, where success has 0
// instead. An error carries no "data".
StoredAnswer ErrorAnswer(int status, const std::string& message) {
    return {status, json{{"code", status}, {"msg", message}}.dump(), false};
}

void Send(httplib::Response& res, const StoredAnswer& answer) {
    res.status = answer.status;
    res.set_content(answer.body, "application/json");
}

// What identifies a paying request for the replay rule; none after answering 400.
std::optional<RequestKey> KeyOf(const char* route, const AuthorisedBody& request,
                                const std::string& rawBody, std::int64_t nowMs, httplib::Response& res) {
    // The unsigned test comes before the conversion below because a value above INT64_MAX would
    // not fit the signed type and could turn into a different, even negative, timestamp. Fractions
    // and strings are refused as well.
    const auto it = request.body.find("timestamp_milli");
    if (it == request.body.end() || !it->is_number_integer() ||
        (it->is_number_unsigned() && it->get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX))) {
        HttpReply::Error(res, 400, "timestamp_milli must be an integer");
        return std::nullopt;
    }
    const auto timestamp = it->get<std::int64_t>();
    // Both ends are included: exactly 600000 ms early or late still passes, 600001 does not.
    if (timestamp < nowMs - kTimestampWindowMs || timestamp > nowMs + kTimestampWindowMs) {
        HttpReply::Error(res, 400, "timestamp_milli is more than 10 minutes from the server clock");
        return std::nullopt;
    }
    // The digest covers the raw body, so a resend matches its first request only when it is byte
    // for byte the same, on the same route and for the same user. Reordered fields or changed
    // spacing make a different key.
    return RequestKey{request.uid, route, timestamp, BearerAuth::Digest(rawBody)};
}

// Exact to the cent, as the tables and the settings write money.
bool SameCents(const json& value, std::int64_t cents) {
    if (!value.is_number()) return false;
    const double given = value.get<double>() * 100.0;
    // Binary fractions rarely hit whole cents: 0.29 * 100 comes out just below 29, so a gap of up
    // to 1e-6 is allowed, while 4.995 gives 499.5 and is refused. The 1e15 bound keeps llround
    // within the range of its result.
    if (!std::isfinite(given) || std::fabs(given) > 1e15 || std::fabs(given - std::round(given)) > 1e-6) return false;
    return std::llround(given) == cents;
}

void SpecialReward(ServerContext& ctx, const httplib::Request& req, httplib::Response& res) {
    auto authorised = BearerAuth::RequireBody(req, res, ctx.store);
    if (!authorised) return;
    const std::string& uid = authorised->uid;
    const std::int64_t now = ctx.clock.NowMs();
    auto key = KeyOf("special_reward", *authorised, req.body, now, res);
    if (!key) return;
    const auto emailIt = authorised->body.find("email");
    // A missing or null email passes, since the address is optional here; a number, object or
    // other type is answered 400.
    if (emailIt != authorised->body.end() && !emailIt->is_string() && !emailIt->is_null()) {
        HttpReply::Error(res, 400, "email must be a string");
        return;
    }
    // The game sends its stored address, empty while it has none; one that is not an address is
    // not taken, and the stored one (if any) is used.
    const std::string carried = EmailRules::Checked(HttpReply::Text(authorised->body, "email")).value_or("");
    auto answer = ctx.store.Once(*key, now, [&](PayingTx& tx) -> std::optional<StoredAnswer> {
        // Settles which address counts for this user; an empty result string means there is none,
        // which rules out gift cards below.
        auto email = tx.UseEmail(uid, carried, now);
        if (!email) return std::nullopt;
        const PayoutRules rules{&ctx.earnings, ctx.settings.payouts};
        // A gift card is sent by e-mail: a user without an address is never drawn one, nor is
        // one drawn beyond the day's payout limits.
        for (bool withGiftCards : {!email->empty(), false}) {
            // Each pass draws a fresh number. If the random source fails, no reward is picked and
            // the answer is 503.
            auto unit = SecureRandom::Unit();
            const SpecialRewardEntry* reward = unit ? ctx.rewards.Draw(*unit, withGiftCards) : nullptr;
            if (!reward) return ErrorAnswer(503, "no special reward available");
            // The grant does its own limit checks, so a drawn reward counts only once this returns
            // an outcome that is neither over budget nor over the daily limit.
            auto outcome = tx.GrantSpecialReward(uid, *reward, *email, now, UtcDayStart(now),
                                                 ctx.settings.specialRewardsPerDay, rules);
            if (!outcome) return std::nullopt;
            if (*outcome == SpecialRewardOutcome::GiftCardOverBudget) continue;
            if (*outcome == SpecialRewardOutcome::DailyLimitReached) {
                return ErrorAnswer(429, "no special reward openings left today");
            }
            // Id and type go out as decimal strings, the amount as the table entry holds it.
            return OkAnswer({{"special_reward_id", std::to_string(reward->id)},
                             {"special_reward_type", std::to_string(reward->type)},
                             {"special_reward_num", reward->num}});
        }
        // Reached when the second pass was over budget too.
        return ErrorAnswer(503, "no special reward available");
    });
    if (!answer) {
        HttpReply::Error(res, 500, "the reward store failed");
        return;
    }
    Send(res, *answer);
}

void CashCheck(ServerContext& ctx, const httplib::Request& req, httplib::Response& res) {
    auto authorised = BearerAuth::RequireBody(req, res, ctx.store);
    if (!authorised) return;
    const std::string& uid = authorised->uid;
    const json& body = authorised->body;
    const std::int64_t now = ctx.clock.NowMs();
    auto key = KeyOf("rewards/verify", *authorised, req.body, now, res);
    if (!key) return;
    const auto amount = body.find("reward_amount");
    const auto rewardId = HttpReply::String(body, "reward_id");
    // The order matters: a missing reward_id or reward_amount stops the chain before Allows
    // dereferences them. A missing reward_type also counts as different from "redpack".
    if (HttpReply::String(body, "reward_type") != "redpack" || !rewardId || amount == body.end() ||
        !amount->is_number() || !ctx.cashRewards.Allows(*rewardId, amount->get<double>())) {
        HttpReply::Error(res, 400, "no table row pays this amount");
        return;
    }
    auto answer = ctx.store.Once(*key, now, [&](PayingTx& tx) -> std::optional<StoredAnswer> {
        // The raw request body is handed over along with the parsed id and amount, so the record
        // can hold what the client actually sent.
        if (!tx.RecordCashCheck(uid, *rewardId, amount->get<double>(), req.body, now)) return std::nullopt;
        return OkAnswer({{"approved", true}});
    });
    if (!answer) {
        HttpReply::Error(res, 500, "the report store failed");
        return;
    }
    Send(res, *answer);
}

void Redeem(ServerContext& ctx, const httplib::Request& req, httplib::Response& res) {
    auto authorised = BearerAuth::RequireBody(req, res, ctx.store);
    if (!authorised) return;
    const std::string& uid = authorised->uid;
    const json& body = authorised->body;
    const std::int64_t now = ctx.clock.NowMs();
    auto key = KeyOf("redeem/verify", *authorised, req.body, now, res);
    if (!key) return;
    // Unlike the special reward, there is no fallback to a stored address: a request whose own
    // email does not pass the check ends with 400.
    const auto email = EmailRules::Checked(HttpReply::String(body, "email").value_or(""));
    if (!email) {
        HttpReply::Error(res, 400, "an e-mail address is required");
        return;
    }
    // The id is the table's own decimal text: "2", never 2 or "02".
    const auto idText = HttpReply::String(body, "withdraw_id");
    const RedeemOption* option = nullptr;
    // Compares text with text, so no parsing of client input is needed. A missing withdraw_id
    // matches no option and leaves the pointer null.
    for (const auto& o : ctx.settings.redeemOptions) {
        if (idText && *idText == std::to_string(o.id)) option = &o;
    }
    if (!option) {
        HttpReply::Error(res, 400, "unknown withdraw_id");
        return;
    }
    const auto coins = body.find("coins_num");
    const auto money = body.find("money_num");
    // The client's figures serve as a cross-check; the payout below is made from the option
    // itself. Coins must be a JSON integer, so 500.0 is refused where 500 passes, while money may
    // be a fraction and is compared in cents.
    if (coins == body.end() || !coins->is_number_integer() || coins->get<std::int64_t>() != option->coins ||
        money == body.end() || !SameCents(*money, option->cents)) {
        HttpReply::Error(res, 400, "coins_num and money_num do not match the option");
        return;
    }
    auto answer = ctx.store.Once(*key, now, [&](PayingTx& tx) -> std::optional<StoredAnswer> {
        auto stored = tx.UseEmail(uid, *email, now);
        if (!stored) return std::nullopt;
        // Uses the address UseEmail returned rather than the one in the request, so the payout
        // goes by what the store settled on.
        auto outcome = tx.Redeem(uid, *option, *stored, now, {&ctx.earnings, ctx.settings.payouts});
        if (!outcome) return std::nullopt;
        switch (*outcome) {
            case RedeemOutcome::Approved: return OkAnswer({{"withdraw_id", *idText}, {"approved", true}});
            case RedeemOutcome::AlreadyRedeemed: return ErrorAnswer(409, "this option can be redeemed once only");
            case RedeemOutcome::NotEarned:
                return ErrorAnswer(403, "more tokens than this account could have earned so far");
            case RedeemOutcome::UserDailyLimit: return ErrorAnswer(429, "this user's payouts for today are used up");
            case RedeemOutcome::GlobalDailyLimit: return ErrorAnswer(429, "today's payout budget is used up");
        }
        // Covers a value outside the enumerators; it ends as a 500, like a store failure.
        return std::nullopt;
    });
    if (!answer) {
        HttpReply::Error(res, 500, "the redeem store failed");
        return;
    }
    Send(res, *answer);
}

void Invitation(ServerContext& ctx, const httplib::Request& req, httplib::Response& res) {
    auto authorised = BearerAuth::RequireBody(req, res, ctx.store);
    if (!authorised) return;
    const std::string& uid = authorised->uid;
    const nlohmann::json& body = authorised->body;
    // Normalised before the empty check and the lookup, so a code of blanks is refused as missing
    // and " ab12 " is looked up as "AB12". The accepted answer returns this form, not the typed
    // one.
    const std::string code = ActivityRoutes::NormaliseCode(HttpReply::Text(body, "lk_code"));
    if (code.empty()) {
        HttpReply::Error(res, 400, "lk_code is required");
        return;
    }
    auto outcome = ctx.store.ApplyInvitation(uid, code, ctx.clock.NowMs());
    if (!outcome) {
        HttpReply::Error(res, 500, "the invitation store failed");
        return;
    }
    switch (*outcome) {
        case InviteOutcome::Accepted: HttpReply::Ok(res, {{"lk_code", code}}); return;
        case InviteOutcome::UnknownCode: HttpReply::Error(res, 404, "no user has this invitation code"); return;
        case InviteOutcome::OwnCode: HttpReply::Error(res, 400, "a user cannot invite themselves"); return;
        case InviteOutcome::AlreadyInvited:
            HttpReply::Error(res, 409, "an invitation code was already accepted");
            return;
    }
}

}  // namespace

void ActivityRoutes::Register(httplib::Server& server, ServerContext& context) {
    // The handlers keep this pointer and use it on later requests, so the context must outlive the
    // server's use of them.
    ServerContext* ctx = &context;
    server.Post("/protected/zr_game_acts/zestrix/special_reward",
                [ctx](const httplib::Request& q, httplib::Response& r) { SpecialReward(*ctx, q, r); });
    server.Post("/protected/zr_game_acts/zestrix/rewards/verify",
                [ctx](const httplib::Request& q, httplib::Response& r) { CashCheck(*ctx, q, r); });
    server.Post("/protected/zr_game_acts/zestrix/redeem/verify",
                [ctx](const httplib::Request& q, httplib::Response& r) { Redeem(*ctx, q, r); });
    server.Post("/protected/zr_game_acts/invitation_code/zestrix",
                [ctx](const httplib::Request& q, httplib::Response& r) { Invitation(*ctx, q, r); });
}

std::string ActivityRoutes::NormaliseCode(const std::string& code) {
    std::string out = Trimmed(code);
    for (char& c : out) {
        // Changes ASCII letters alone, whatever the locale; digits, inner blanks and bytes of
        // other alphabets stay as they are.
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

}  // namespace devserver
