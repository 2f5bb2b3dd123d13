#include "game/core/startup/InstanceManager.h"

#include "game/core/Debugger.h"

void InstanceManager::Init() {
    if (initDone) {
        Debugger::LogError("InstanceManager.Init called twice; the managers already exist");
        return;
    }
    // The gameplay managers join here in their fixed order as the economy and board arrive:
    // money, plates, profit, experience, boxes, offline, gold food, cash, tasks, speed-up,
    // food data, milestones (then its Init), tickets.
    initDone = true;
}
