#pragma once
// How one invest row stands against the running investment.
#include <cstdint>

enum class InvestState : std::int32_t {
    Null = 0,             // nothing runs
    SelfInInvest = 1,     // this row runs
    SelfInvestDone = 2,   // this row has finished and waits to be claimed
    OtherInInvset = 3,    // another row runs
    OtherInvestDone = 4,  // another row has finished and is not claimed yet
};
