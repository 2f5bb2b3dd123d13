/*
 * Gives a route outside the /protected prefix; Client::LoginServer calls it without the token
 * flag.
 */
#pragma once
// The login.
#include "game/network/RequestOperation.h"

class LoginRequestOperation : public RequestOperation {
public:
    std::string Route() const override {
        return "/zr_auth/auth_user";
    }
    ::Method Method() const override { return ::Method::Post; }
};
