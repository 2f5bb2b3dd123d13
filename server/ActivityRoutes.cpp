/*
 * Serves four player actions that need a session: drawing a special reward, checking a cash
 * amount, redeeming an option and applying an invitation code. Each handler authenticates and
 * parses the body first, validates the fields against the server's own tables or rules, then lets
 * the store decide and maps its outcome to an HTTP status. An empty result from the store means
 * that it failed and gives 500, whereas a refusal by rule has its own outcome and status. The
 * handlers share one ServerContext.
 */
#include "server/ActivityRoutes.h"

#include "server/BearerAuth.h"
#include "server/HttpReply.h"
#include "server/SecureRandom.h"

#include <charconv>
#include <cmath>

namespace devserver {
namespace {

using nlohmann::json;

std::string Trimmed(const std::string& text) {
    // Text made only of blanks gives an empty string. Once a first non-blank is found, a last one
    // exists too, so the length below is at least 1: " a b " becomes "a b".
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// The game only sends an address it has checked; the server still refuses a missing one.
bool LooksLikeEmail(const std::string& email) {
    const auto at = email.find('@');
    // Something must stand on both sides of the first @: "a@b" passes, while "@b" (position 0) and
    // "a@" (1 + 1 is not below 2) fail.
    return at != std::string::npos && at > 0 && at + 1 < email.size();
}

// Start of the UTC day of `ms`.
std::int64_t UtcDayStart(std::int64_t ms) {
    constexpr std::int64_t kDay = 86400000;
    // The remainder is brought into 0..kDay-1 even for times before 1970. For ms = -1 the plain
    // remainder is -1, the corrected one 86399999, and the day starts at -86400000.
    const std::int64_t rest = ((ms % kDay) + kDay) % kDay;
    return ms - rest;
}

void SpecialReward(ServerContext& ctx, const httplib::Request& req, httplib::Response& res) {
    auto authorised = BearerAuth::RequireBody(req, res, ctx.store);
    // RequireBody was given the response, so the handler adds nothing to it here. The references
    // taken below point into authorised, which must stay alive as long as they are used.
    if (!authorised) return;
    const std::string& uid = authorised->uid;
    const nlohmann::json& body = authorised->body;
    std::string email = Trimmed(HttpReply::Text(body, "email"));
    // Remembers whether the request itself brought a usable address, since only that one is
    // written back to the user. Otherwise the stored address is tried, and if that is unusable
    // too, email ends up empty.
    const bool carried = LooksLikeEmail(email);
    if (!carried) {
        const auto user = ctx.store.FindUser(uid);
        email = user && LooksLikeEmail(user->email) ? user->email : std::string();
    }
    // A gift card is sent by e-mail: a user without an address is never drawn one.
    auto unit = SecureRandom::Unit();
    // A failed random source and a draw that yields nothing both end as a null pointer, and so as
    // 503.
    const SpecialRewardEntry* reward = unit ? ctx.rewards.Draw(*unit, !email.empty()) : nullptr;
    if (!reward) {
        HttpReply::Error(res, 503, "no special reward available");
        return;
    }
    const std::int64_t now = ctx.clock.NowMs();
    // The store receives the start of the day together with the daily limit, and reports an
    // exhausted limit as an outcome.
    auto outcome = ctx.store.GrantSpecialReward(uid, *reward, email, now, UtcDayStart(now),
                                                ctx.settings.specialRewardsPerDay);
    // The order matters: SetEmail runs only if the grant call did not fail and the request carried
    // the address. It runs before the limit is looked at, so a new address is saved even when the
    // answer is 429.
    if (!outcome || (carried && !ctx.store.SetEmail(uid, email))) {
        HttpReply::Error(res, 500, "the reward store failed");
        return;
    }
    if (*outcome == SpecialRewardOutcome::DailyLimitReached) {
        HttpReply::Error(res, 429, "no special reward openings left today");
        return;
    }
    HttpReply::Ok(res, {{"special_reward_id", std::to_string(reward->id)},
                        {"special_reward_type", std::to_string(reward->type)},
                        {"special_reward_num", reward->num}});
}

void CashCheck(ServerContext& ctx, const httplib::Request& req, httplib::Response& res) {
    auto authorised = BearerAuth::RequireBody(req, res, ctx.store);
    if (!authorised) return;
    const std::string& uid = authorised->uid;
    const nlohmann::json& body = authorised->body;
    const auto amount = body.find("reward_amount");
    const std::string rewardId = HttpReply::Text(body, "reward_id");
    // The end() test has to precede the type test and get, because the iterator may not be
    // dereferenced when the member is absent. Allows then decides whether this reward id may pay
    // this amount.
    if (HttpReply::Text(body, "reward_type") != "redpack" || amount == body.end() || !amount->is_number() ||
        !ctx.cashRewards.Allows(rewardId, amount->get<double>())) {
        HttpReply::Error(res, 400, "no table row pays this amount");
        return;
    }
    // The raw request body goes into the report, and approval is sent only after the report is
    // stored.
    if (!ctx.store.AddReport({"cash_check", uid, std::nullopt, std::nullopt, req.body, ctx.clock.NowMs()})) {
        HttpReply::Error(res, 500, "the report store failed");
        return;
    }
    HttpReply::Ok(res, {{"approved", true}});
}

void Redeem(ServerContext& ctx, const httplib::Request& req, httplib::Response& res) {
    auto authorised = BearerAuth::RequireBody(req, res, ctx.store);
    if (!authorised) return;
    const std::string& uid = authorised->uid;
    const nlohmann::json& body = authorised->body;
    const std::string email = Trimmed(HttpReply::Text(body, "email"));
    if (!LooksLikeEmail(email)) {
        HttpReply::Error(res, 400, "an e-mail address is required");
        return;
    }
    const std::string idText = HttpReply::Text(body, "withdraw_id");
    int id = 0;
    // The whole text must be a number: "12" is accepted, but "12x" stops early, and an empty,
    // overflowing or blank-led text sets an error or leaves characters over. All of these end as
    // an unknown option.
    auto [end, ec] = std::from_chars(idText.data(), idText.data() + idText.size(), id);
    const RedeemOption* option =
        (ec == std::errc() && end == idText.data() + idText.size()) ? ctx.settings.FindRedeemOption(id) : nullptr;
    if (!option) {
        HttpReply::Error(res, 400, "unknown withdraw_id");
        return;
    }
    const auto coins = body.find("coins_num");
    const auto money = body.find("money_num");
    // The client's figures must repeat the option's own. Coins must be a JSON integer, so 100.0 is
    // refused; money may differ by up to 1e-9, because decimal fractions are not exact in a
    // double.
    if (coins == body.end() || !coins->is_number_integer() || coins->get<std::int64_t>() != option->coins ||
        money == body.end() || !money->is_number() || std::fabs(money->get<double>() - option->money) > 1e-9) {
        HttpReply::Error(res, 400, "coins_num and money_num do not match the option");
        return;
    }
    // The option from the server's settings is passed on, not the numbers from the request.
    auto outcome = ctx.store.Redeem(uid, *option, email, ctx.clock.NowMs());
    if (!outcome || !ctx.store.SetEmail(uid, email)) {
        HttpReply::Error(res, 500, "the redeem store failed");
        return;
    }
    if (*outcome == RedeemOutcome::AlreadyRedeemed) {
        HttpReply::Error(res, 409, "this option can be redeemed once only");
        return;
    }
    HttpReply::Ok(res, {{"withdraw_id", idText}, {"approved", true}});
}

void Invitation(ServerContext& ctx, const httplib::Request& req, httplib::Response& res) {
    auto authorised = BearerAuth::RequireBody(req, res, ctx.store);
    if (!authorised) return;
    const std::string& uid = authorised->uid;
    const nlohmann::json& body = authorised->body;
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
    // Each case writes its reply and returns. An outcome added to the enum needs a case here, or
    // the handler would end without setting a reply.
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
    // The handlers keep this pointer after Register returns, so the context must outlive the
    // server. httplib runs handlers on worker threads, so several can use the context at the same
    // time.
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
        // Only ASCII letters change, independently of the locale; other bytes stay as they are. "
        // ab12 " becomes "AB12".
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

}  // namespace devserver
