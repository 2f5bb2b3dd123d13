#include "game/registry/InstanceManager.h"

#include "game/board/BoardRepair.h"
#include "game/board/BoxManager.h"
#include "game/board/FoodDataManager.h"
#include "game/board/PlateManager.h"
#include "game/config/AutoCsvReaderManager.h"
#include "game/core/Debugger.h"
#include "game/economy/CashDataManager.h"
#include "game/economy/ExpManager.h"
#include "game/economy/GoldFoodManager.h"
#include "game/economy/MoneyDataManager.h"
#include "game/economy/OfflineManager.h"
#include "game/economy/ProfitManager.h"
#include "game/economy/SpeedUpManager.h"
#include "game/economy/TicketManager.h"
#include "game/progress/MilestoneManager.h"
#include "game/progress/TaskManager.h"

InstanceManager::InstanceManager() = default;

// Later managers may use earlier ones while they go, so they go in reverse order of creation.
InstanceManager::~InstanceManager() {
    ticketManager.reset();
    milestoneManager.reset();
    foodDataManager.reset();
    speedUpManager.reset();
    taskManager.reset();
    cashDataManager.reset();
    goldFoodManager.reset();
    offlineManager.reset();
    boxManager.reset();
    expManager.reset();
    profitManager.reset();
    plateManager.reset();
    moneyDataManager.reset();
}

void InstanceManager::Init() {
    if (initDone) {
        Debugger::LogError("InstanceManager.Init called twice; the managers already exist");
        return;
    }
    // Values the managers derive their state from are mended before the first one reads them.
    BoardRepair::RepairHighestLevel(static_cast<int>(AutoCsvReaderManager::Instance().FoodInfoCSVAutoModelList().size()));
    // Each is stored as soon as it is made: the next constructors reach it through the registry.
    moneyDataManager = std::make_unique<class MoneyDataManager>();
    plateManager = std::make_unique<class PlateManager>();
    profitManager = std::make_unique<class ProfitManager>();
    expManager = std::make_unique<class ExpManager>();
    boxManager = std::make_unique<class BoxManager>();
    offlineManager = std::make_unique<class OfflineManager>();
    goldFoodManager = std::make_unique<class GoldFoodManager>();
    cashDataManager = std::make_unique<class CashDataManager>();
    taskManager = std::make_unique<class TaskManager>();
    speedUpManager = std::make_unique<class SpeedUpManager>();
    foodDataManager = std::make_unique<class FoodDataManager>();
    milestoneManager = std::make_unique<class MilestoneManager>();
    milestoneManager->Init();
    ticketManager = std::make_unique<class TicketManager>();
    initDone = true;
}
