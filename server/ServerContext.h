#pragma once
// What every route handler shares: settings, state, clock, fault options and the reward tables.
// Owned by DevServer; handlers hold references for the server's lifetime.
#include "server/CashRewardTable.h"
#include "server/DevServerSettings.h"
#include "server/EarningsCeiling.h"
#include "server/FaultInjector.h"
#include "server/ServerClock.h"
#include "server/ServerStore.h"
#include "server/SpecialRewardTable.h"

namespace devserver {

struct ServerContext {
    DevServerSettings settings;
    ServerStore& store;
    ServerClock& clock;
    FaultInjector& faults;
    SpecialRewardTable rewards;
    // The cash amounts rewards/verify approves.
    CashRewardTable cashRewards;
    // The tokens the tables can pay an account in its days: what a redemption may cost.
    EarningsCeiling earnings;
};

}  // namespace devserver
