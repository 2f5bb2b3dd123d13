/*
 * Fixes the route and the Post method; the code itself travels in the body, not the path.
 */
#pragma once
// The invitation code submit.
#include "game/network/RequestOperation.h"

class InvitationCodeOperation : public RequestOperation {
public:
    std::string Route() const override {
        return "/protected/zr_game_acts/invitation_code/zestrix";
    }
    ::Method Method() const override { return ::Method::Post; }
};
