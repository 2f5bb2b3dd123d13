/*
 * Supplies a fixed POST endpoint; the path has no variable part, so request values travel in the
 * body.
 */
#pragma once
// The cash-out.
#include "game/network/RequestOperation.h"

class RedeemOperation : public RequestOperation {
public:
    std::string Route() const override {
        return "/protected/zr_game_acts/zestrix/redeem/verify";
    }
    ::Method Method() const override { return ::Method::Post; }
};
