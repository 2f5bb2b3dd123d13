#pragma once
// The truth about the board: which plate holds which piece, how often each dish level was
// bought, and the rules for buying, moving, merging and discarding. Every change saves the
// whole board before it posts its messages; the plates turn the messages into animations.
//
// Messages and their arguments: AddFoodToPlate (int position, bool isNeedBox),
// MoveFoodToPlate (int position, bool false), DeleteFood (int position; posted while the piece
// is still here), MergeFood (int position, MergeFoodCallback), ChangeFoodPos (int position,
// int other position, Vector3 from, Vector3 to), FoodPriceChanged (int level),
// OnFoodRecycleInTrash (BigNumber refund).
#include "engine/core/Vector3.h"
#include "game/board/MergeFoodCallback.h"
#include "game/config/tables/FoodInfoCSVAutoModel.h"
#include "game/core/types/BigNumber.h"
#include "game/economy/ExpManager.h"
#include "game/progress/TaskManager.h"
#include "game/persistence/records/OwnedFoodModel.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class FoodDataManager {
public:
    FoodDataManager();

    // The piece on plate `pos`, or none.
    const OwnedFoodModel* GetFoodInPlateInfo(int pos) const;
    // Highest dish level on the board; 0 when the board is empty.
    int GetFoodMaxLevel() const;
    // The price of the next dish of `level`: base x coefficient^(times bought).
    BigNumber GetFoodPrice(int level) const;
    // Buys a dish onto a free plate (the caller made sure one is free).
    void BuyFoodByLevel(int level, bool isNeedBox);
    // Puts a piece on the plate it names (the caller already took that plate from the free ones).
    void AddFoodToPlate(const OwnedFoodModel& ownedFoodModel, bool isNeedBox);
    // Moves a dish to an empty plate.
    void MoveFood(int originPos, int movedPos, int level);
    // Takes a piece off the board; a dish is refunded a share of its price.
    void DeleteFood(int deletePos, bool isFromTrash);
    // A dish dropped on another: equal levels below the top merge (completed when the plate's
    // merge animation calls back), anything else swaps.
    void TryMergeFood(int originFoodLevel, int originFoodPos, int mergedFoodLevel, int mergedFoodPos,
                      const engine::Vector3& originGameobjectPos, const engine::Vector3& originCurrentPos,
                      const engine::Vector3& mergedGameobjectPos);

    // Purchases of one level counted at most; a saved count outside 0 to this is damage.
    static constexpr std::int32_t kMostPurchases = 1'000'000;
    // Brings saved purchase counts into 0..kMostPurchases, one log line each. Returns the repairs.
    static int RepairTradeRecord(std::map<std::string, std::int32_t>& record);

    // The highest dish level of the table.
    int FoodLevelCount() const { return static_cast<int>(foodBaseInfos.size()); }
    // The table row of `level`, or none.
    const FoodInfoCSVAutoModel* FoodInfo(int level) const;
    const std::map<std::string, OwnedFoodModel>& OwnedFoodDic() const { return ownedFoodDic; }
    const std::map<std::string, std::int32_t>& FoodTradeRecord() const { return foodTradeRecord; }
    // Saved dishes of levels the food table lacks: out of play, on plates nothing else may take,
    // and still in the save (they come back when the table has their level again).
    const std::map<std::string, OwnedFoodModel>& KeptAside() const { return keptAside; }

private:
    void InitOwnedFood();
    void AddFoodToPlate(int level, bool isNeedBox);
    void AddTradeRecord(int level);
    // What a merge saved with its board, for the end of its animation to show.
    struct MergeGains {
        int level = 0;
        bool firstOfLevel = false;
        ExpManager::ExpGain exp;
        TaskManager::MergeCount count;
    };
    MergeGains SaveMergeGains(int madeLevel);
    void OnMergeFoodDone(int currentLevel, const MergeGains& gains);
    void MergeToChangeProfit(int currentLevel);
    void SaveBoard();
    // Keeps the saved dish ledger (see BOARD_DISH_LEDGER): +1 for a dish that came, -1 for one trashed.
    static void CountDishInOrOut(int change);
    // A piece in play or one kept aside holds plate `pos`.
    bool IsPlateTaken(int pos) const;
    OwnedFoodModel* FindPiece(int pos);

    std::map<std::string, std::int32_t> foodTradeRecord;
    std::map<std::string, OwnedFoodModel> ownedFoodDic;
    std::map<std::string, OwnedFoodModel> keptAside;
    std::vector<FoodInfoCSVAutoModel> foodBaseInfos;
};
