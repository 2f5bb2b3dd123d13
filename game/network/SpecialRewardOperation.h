/*
 * Supplies a fixed POST endpoint for the draw; the path carries no parameters, so they belong in
 * the body.
 */
#pragma once
// The mysterious-box reward draw.
#include "game/network/RequestOperation.h"

class SpecialRewardOperation : public RequestOperation {
public:
    std::string Route() const override {
        return "/protected/zr_game_acts/zestrix/special_reward";
    }
    ::Method Method() const override { return ::Method::Post; }
};
