/*
 * Builds a GET path whose query is put together anew on each Route() call from the current app
 * facts.
 */
#pragma once
// The server clock; the query carries app_id, app_pkg and country.
#include "engine/platform/HttpUrl.h"
#include "game/network/RequestOperation.h"
#include "game/network/UserBaseInfoManager.h"

class SyncTimeOperation : public RequestOperation {
public:
    std::string Route() const override {
        return "/zr_auth/timestamp?app_id=" + Enc(UserBaseInfoManager::Instance().AppID()) + "&app_pkg=" + Enc(UserBaseInfoManager::Instance().AppPacakage()) +
               "&country=" + Enc(UserBaseInfoManager::Instance().Country());
    }
    ::Method Method() const override { return ::Method::Get; }

private:
    // Without encoding, an "&" or "=" inside a value would split the query. An empty country stays
    // as "&country=" with nothing after it.
    static std::string Enc(const std::string& value) { return engine::HttpUrl::PercentEncode(value); }
};
