#pragma once
// The user type; the query carries uid, app_pkg, app_id, country and platform.
#include "engine/platform/HttpUrl.h"
#include "game/network/ClientCommonInfo.h"
#include "game/network/RequestOperation.h"

class UserTypeOperation : public RequestOperation {
public:
    std::string Route() const override {
        return "/zr_auth/utype?uid=" + Enc(ClientCommonInfo::Uid()) + "&app_pkg=" + Enc(ClientCommonInfo::AppPkg()) +
               "&app_id=" + Enc(ClientCommonInfo::AppId()) + "&country=" + Enc(ClientCommonInfo::Country()) +
               "&platform=" + Enc(ClientCommonInfo::Platform());
    }
    ::Method Method() const override { return ::Method::Get; }

private:
    static std::string Enc(const std::string& value) { return engine::HttpUrl::PercentEncode(value); }
};
