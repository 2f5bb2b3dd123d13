/*
 * Describes the GET request for the user type. Route reads the UserBaseInfoManager singleton
 * afresh at each call, so the identity and device values must be set there before the route is
 * built.
 */
#pragma once
// The user type; the query carries uid, app_pkg, app_id, country and platform.
#include "engine/platform/HttpUrl.h"
#include "game/network/RequestOperation.h"
#include "game/network/UserBaseInfoManager.h"

class UserTypeOperation : public RequestOperation {
public:
    std::string Route() const override {
        return "/zr_auth/utype?uid=" + Enc(UserBaseInfoManager::Instance().UserId()) + "&app_pkg=" + Enc(UserBaseInfoManager::Instance().AppPacakage()) +
               "&app_id=" + Enc(UserBaseInfoManager::Instance().AppID()) + "&country=" + Enc(UserBaseInfoManager::Instance().Country()) +
               "&platform=" + Enc(UserBaseInfoManager::Instance().Platform());
    }
    ::Method Method() const override { return ::Method::Get; }

private:
    // Applied to each value but not to the separators, so a value holding "&" or "=" cannot split
    // into further parameters.
    static std::string Enc(const std::string& value) { return engine::HttpUrl::PercentEncode(value); }
};
