/*
 * Hands out the gameplay managers through plain pointers while keeping ownership to itself. Init
 * fills the members one by one, so a getter returns null until its manager has been made, and
 * callers must not delete what they receive. The destructor takes the managers down in the reverse
 * of that order.
 */
#pragma once
// The registry of the thirteen gameplay managers. It creates them once, in a fixed order (a
// manager may use only the ones made before it), and owns them for the life of the process.
#include "game/core/Singleton.h"

#include <memory>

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
    // Constructor and destructor are defined in the .cpp, where the manager classes are complete;
    // unique_ptr cannot delete a type that is only declared, as here.
    InstanceManager();
    ~InstanceManager() override;

    // Creates the managers in order. Called once, by GameManager.
    void Init();
    bool isInitDone() const { return initDone; }

    // Each getter bears the name of its class and hides it within this scope, hence the word class
    // in front of the types.
    class MoneyDataManager* MoneyDataManager() const { return moneyDataManager.get(); }
    class PlateManager* PlateManager() const { return plateManager.get(); }
    class ProfitManager* ProfitManager() const { return profitManager.get(); }
    class FoodDataManager* FoodDataManager() const { return foodDataManager.get(); }
    class ExpManager* ExpManager() const { return expManager.get(); }
    class GoldFoodManager* GoldFoodManager() const { return goldFoodManager.get(); }
    class BoxManager* BoxManager() const { return boxManager.get(); }
    class OfflineManager* OfflineManager() const { return offlineManager.get(); }
    class CashDataManager* CashDataManager() const { return cashDataManager.get(); }
    class TaskManager* TaskManager() const { return taskManager.get(); }
    class SpeedUpManager* SpeedUpManager() const { return speedUpManager.get(); }
    class MilestoneManager* MilestoneManager() const { return milestoneManager.get(); }
    class TicketManager* TicketManager() const { return ticketManager.get(); }

private:
    // The order of these members is not the order of creation: foodDataManager stands fourth but
    // is made eleventh. The explicit resets in the destructor are what keep the teardown order.
    std::unique_ptr<class MoneyDataManager> moneyDataManager;
    std::unique_ptr<class PlateManager> plateManager;
    std::unique_ptr<class ProfitManager> profitManager;
    std::unique_ptr<class FoodDataManager> foodDataManager;
    std::unique_ptr<class ExpManager> expManager;
    std::unique_ptr<class GoldFoodManager> goldFoodManager;
    std::unique_ptr<class BoxManager> boxManager;
    std::unique_ptr<class OfflineManager> offlineManager;
    std::unique_ptr<class CashDataManager> cashDataManager;
    std::unique_ptr<class TaskManager> taskManager;
    std::unique_ptr<class SpeedUpManager> speedUpManager;
    std::unique_ptr<class MilestoneManager> milestoneManager;
    std::unique_ptr<class TicketManager> ticketManager;
    bool initDone = false;
};
