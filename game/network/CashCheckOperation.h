/*
 * Names a fixed route and the Post method, so the request driver sends the body along.
 */
#pragma once
// The cash reward check.
#include "game/network/RequestOperation.h"

class CashCheckOperation : public RequestOperation {
public:
    std::string Route() const override {
        return "/protected/zr_game_acts/zestrix/rewards/verify";
    }
    ::Method Method() const override { return ::Method::Post; }
};
