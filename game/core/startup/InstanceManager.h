#pragma once
// The registry of the thirteen gameplay managers. It creates them once, in a fixed order (a
// manager may use only the ones made before it), and owns them for the life of the process.
#include "game/core/Singleton.h"

class MoneyDataManager;
class PlateManager;
class ProfitManager;
class FoodDataManager;
class ExpManager;
class GoldFoodManager;
class BoxManager;
class OfflineManager;
class CashDataManager;
class TaskManager;
class SpeedUpManager;
class MilestoneManager;
class TicketManager;

class InstanceManager : public Singleton<InstanceManager> {
public:
    // Creates the managers in order. Called once, by GameManager.
    void Init();
    bool isInitDone() const { return initDone; }

    class MoneyDataManager* MoneyDataManager() const { return moneyDataManager; }
    class PlateManager* PlateManager() const { return plateManager; }
    class ProfitManager* ProfitManager() const { return profitManager; }
    class FoodDataManager* FoodDataManager() const { return foodDataManager; }
    class ExpManager* ExpManager() const { return expManager; }
    class GoldFoodManager* GoldFoodManager() const { return goldFoodManager; }
    class BoxManager* BoxManager() const { return boxManager; }
    class OfflineManager* OfflineManager() const { return offlineManager; }
    class CashDataManager* CashDataManager() const { return cashDataManager; }
    class TaskManager* TaskManager() const { return taskManager; }
    class SpeedUpManager* SpeedUpManager() const { return speedUpManager; }
    class MilestoneManager* MilestoneManager() const { return milestoneManager; }
    class TicketManager* TicketManager() const { return ticketManager; }

private:
    class MoneyDataManager* moneyDataManager = nullptr;
    class PlateManager* plateManager = nullptr;
    class ProfitManager* profitManager = nullptr;
    class FoodDataManager* foodDataManager = nullptr;
    class ExpManager* expManager = nullptr;
    class GoldFoodManager* goldFoodManager = nullptr;
    class BoxManager* boxManager = nullptr;
    class OfflineManager* offlineManager = nullptr;
    class CashDataManager* cashDataManager = nullptr;
    class TaskManager* taskManager = nullptr;
    class SpeedUpManager* speedUpManager = nullptr;
    class MilestoneManager* milestoneManager = nullptr;
    class TicketManager* ticketManager = nullptr;
    bool initDone = false;
};
