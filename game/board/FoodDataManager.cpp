/*
 * Holds the board in play and carries out each change to it: buying, delivering, moving, trashing,
 * merging and swapping. The pieces live in ownedFoodDic, keyed by plate; dishes the table lacks
 * sit in keptAside, where they still occupy their plates. An operation checks its input first,
 * then changes the map, saves it, and informs PlateManager, ProfitManager and the message
 * listeners as far as each is concerned. A merge comes in two halves: everything saved is settled
 * at once, while announcements and the earnings change wait for the callback sent with the
 * MergeFood message. PlateManager and ProfitManager must be reachable through the registry before
 * this manager loads a saved board.
 */
#include "game/board/FoodDataManager.h"

#include "engine/platform/PlayerPrefs.h"
#include "game/analytics/UmengHelper.h"
#include "game/board/BoardRepair.h"
#include "game/board/PlateManager.h"
#include "game/config/AutoCsvReaderManager.h"
#include "game/config/BaseConfigManager.h"
#include "game/core/Debugger.h"
#include "game/core/hooks/CoreHooks.h"
#include "game/core/message/MessageManager.h"
#include "game/core/utils/PayoutScope.h"
#include "game/economy/ExpManager.h"
#include "game/economy/GoldFoodManager.h"
#include "game/economy/MoneyDataManager.h"
#include "game/economy/ProfitAddOrDeleModel.h"
#include "game/economy/ProfitManager.h"
#include "game/persistence/LocalPrefsManager.h"
#include "game/progress/TaskManager.h"
#include "game/registry/InstanceManager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

using Message::MessageManager;
using Message::MessageName;
using FoodOperation = ProfitManager::FoodOperation;

namespace {

// Plates and dish levels are both keyed by decimal text, so the maps sort "10" before "2"; nothing
// here depends on their order.
std::string Key(int pos) { return std::to_string(pos); }

}  // namespace

FoodDataManager::FoodDataManager() {
    foodTradeRecord = LocalPrefsManager::Instance().FoodTradeRecord();
    if (RepairTradeRecord(foodTradeRecord) > 0) LocalPrefsManager::Instance().SetFoodTradeRecord(foodTradeRecord);
    foodBaseInfos = AutoCsvReaderManager::Instance().FoodInfoCSVAutoModelList();
    // Comes after the table is loaded: the repair needs the number of levels to tell which dishes
    // to set aside.
    InitOwnedFood();
}

void FoodDataManager::InitOwnedFood() {
    auto& prefs = LocalPrefsManager::Instance();
    ownedFoodDic = prefs.OwnedFoodDic();
    if (ownedFoodDic.empty()) return;
    // Dishes moved to keptAside do not count as repairs, so they alone cause no write. When a
    // write is needed, SaveBoard puts them back into the saved map.
    if (BoardRepair::RepairBoard(ownedFoodDic, FoodLevelCount(), keptAside) > 0) SaveBoard();

    auto& registry = InstanceManager::Instance();
    // A dish the table lacks keeps its plate, so that it finds it again when the table has its level.
    for (const auto& [key, model] : keptAside) registry.PlateManager()->RemoveEmptyPosition(model.PlatePos);
    // Only dishes earn; coin and cash pieces just occupy their plates. The dish ledger is left
    // alone here, since it is saved itself and loading brings in no new dish.
    std::vector<ProfitAddOrDeleModel> steps;
    steps.reserve(ownedFoodDic.size());
    for (const auto& [key, model] : ownedFoodDic) {
        registry.PlateManager()->RemoveEmptyPosition(model.PlatePos);
        if (model.Type == FoodType::Food) steps.push_back({model.FoodLevel, FoodOperation::Add});
    }
    // All restored dishes go in one call. The list is local, so the receiver may use the pointer
    // only during the call.
    registry.ProfitManager()->onFoodAddsOrDeletesDelegate(&steps);
}

const FoodInfoCSVAutoModel* FoodDataManager::FoodInfo(int level) const {
    if (level < 1 || level > FoodLevelCount()) return nullptr;
    // Level 1 is row 0, so the table must list its levels in order without gaps. Callers get null
    // for any level outside 1 to FoodLevelCount.
    return &foodBaseInfos[static_cast<std::size_t>(level - 1)];
}

const OwnedFoodModel* FoodDataManager::GetFoodInPlateInfo(int pos) const {
    const auto it = ownedFoodDic.find(Key(pos));
    return it == ownedFoodDic.end() ? nullptr : &it->second;
}

// The writable twin of GetFoodInPlateInfo. The pointer lasts until this entry is erased; changes
// to other plates do not move it.
OwnedFoodModel* FoodDataManager::FindPiece(int pos) {
    const auto it = ownedFoodDic.find(Key(pos));
    return it == ownedFoodDic.end() ? nullptr : &it->second;
}

int FoodDataManager::GetFoodMaxLevel() const {
    // An empty board gives 0. Dishes in keptAside are not looked at.
    int level = 0;
    for (const auto& [key, model] : ownedFoodDic) level = std::max(level, model.FoodLevel);
    return level;
}

BigNumber FoodDataManager::GetFoodPrice(int level) const {
    const FoodInfoCSVAutoModel* row = FoodInfo(level);
    if (!row) {
        Debugger::LogError("price asked for dish level " + std::to_string(level) + ", which the food table does not have");
        return BigNumber{};
    }
    BigNumber price = row->FoodOriginPrice();
    const auto it = foodTradeRecord.find(Key(level));
    if (it != foodTradeRecord.end()) {
        // Each earlier purchase multiplies the price once more: an origin price of 100 with
        // coefficient 1.1 and 2 purchases gives 100 x 1.1^2 = 121. A level never bought has no
        // entry and keeps its origin price.
        price.Times(std::pow(static_cast<double>(row->food_price_coefficient), static_cast<double>(it->second)));
    }
    return price;
}

void FoodDataManager::BuyFoodByLevel(int level, bool isNeedBox) {
    auto& registry = InstanceManager::Instance();
    if (!FoodInfo(level)) {
        Debugger::LogError("dish level " + std::to_string(level) + " cannot be bought; the food table does not have it");
        return;
    }
    // Charging for a dish that has nowhere to go would lose the coins.
    if (!registry.PlateManager()->HasEmptyPos()) {
        Debugger::LogError("no empty plate for a bought dish; nothing is bought");
        return;
    }
    // Read before AddTradeRecord raises it, so this purchase pays the price shown until now: 100
    // for the first dish, 110 for the second at coefficient 1.1.
    const BigNumber price = GetFoodPrice(level);
    if (!registry.MoneyDataManager()->IsMoneyEnough(price)) {
        Debugger::LogError("购买食物货币不足，请检查上层调用");
        return;
    }
    // Coins, trade record and board land together: a kill never charges for a dish not placed.
    engine::PrefsBatch batch;
    registry.MoneyDataManager()->MinusMoney(price);
    AddTradeRecord(level);
    // Sent after the record has grown, so a listener that asks GetFoodPrice gets the new price.
    MessageManager::Instance().SendMessage(MessageName::FoodPriceChanged, {level});
    AddFoodToPlate(level, isNeedBox);
    registry.TaskManager()->OnFoodPurchase();
}

int FoodDataManager::RepairTradeRecord(std::map<std::string, std::int32_t>& record) {
    int repairs = 0;
    for (auto& [level, count] : record) {
        if (count >= 0 && count <= kMostPurchases) continue;
        // Pulled to the nearer bound: -3 becomes 0, and a count above kMostPurchases becomes
        // kMostPurchases. The exponent in GetFoodPrice is therefore never negative.
        const std::int32_t repaired = std::clamp<std::int32_t>(count, 0, kMostPurchases);
        Debugger::LogWarning("saved purchase count repaired: level " + level + " was bought " + std::to_string(count) +
                                 " times; it is " + std::to_string(repaired) + " now",
                             DebuggerType::LocalData);
        count = repaired;
        ++repairs;
    }
    return repairs;
}

void FoodDataManager::AddTradeRecord(int level) {
    std::int32_t& count = foodTradeRecord[Key(level)];
    // A first purchase creates the entry at 0 and makes it 1. Stopping at the cap keeps the count
    // in the range RepairTradeRecord accepts at the next load.
    if (count < kMostPurchases) ++count;  // the price is past any balance long before
    LocalPrefsManager::Instance().SetFoodTradeRecord(foodTradeRecord);
}

void FoodDataManager::AddFoodToPlate(int level, bool isNeedBox) {
    OwnedFoodModel model;
    model.Type = FoodType::Food;
    model.FoodLevel = level;
    // This overload picks the plate itself and does not check that one is free; BuyFoodByLevel has
    // done so before calling.
    model.PlatePos = InstanceManager::Instance().PlateManager()->GetAndRemovetPosition();
    ownedFoodDic[Key(model.PlatePos)] = model;
    SaveBoard();
    InstanceManager::Instance().ProfitManager()->onFoodAddOrDeleteDelegate(level, FoodOperation::Add);
    MessageManager::Instance().SendMessage(MessageName::AddFoodToPlate, {model.PlatePos, isNeedBox});
}

void FoodDataManager::AddFoodToPlate(const OwnedFoodModel& ownedFoodModel, bool isNeedBox) {
    // The caller has already taken PlatePos off the free list. A taken plate is refused, not
    // overwritten, and that includes plates held by dishes in keptAside.
    if (!PlateManager::IsPlatePosition(ownedFoodModel.PlatePos) || IsPlateTaken(ownedFoodModel.PlatePos) ||
        !BoardRepair::IsPlaceable(ownedFoodModel, FoodLevelCount())) {
        Debugger::LogError("a piece cannot go on plate " + std::to_string(ownedFoodModel.PlatePos) +
                           " (no such plate, taken, or a piece the food table cannot place)");
        return;
    }
    engine::PrefsBatch batch;  // the board and its ledger land together
    ownedFoodDic[Key(ownedFoodModel.PlatePos)] = ownedFoodModel;
    SaveBoard();
    // Coin and cash pieces earn nothing while they lie on the board, so neither the ledger nor the
    // profit hears of them.
    if (ownedFoodModel.Type == FoodType::Food) {
        CountDishInOrOut(+1);
        InstanceManager::Instance().ProfitManager()->onFoodAddOrDeleteDelegate(ownedFoodModel.FoodLevel, FoodOperation::Add);
    }
    MessageManager::Instance().SendMessage(MessageName::AddFoodToPlate, {ownedFoodModel.PlatePos, isNeedBox});
}

void FoodDataManager::MoveFood(int originPos, int movedPos, int level) {
    auto& plates = *InstanceManager::Instance().PlateManager();
    const OwnedFoodModel* origin = FindPiece(originPos);
    // The caller's level must match the board, so a drag based on an outdated view changes
    // nothing. An occupied target is refused too; dropping one dish on another is the work of
    // TryMergeFood.
    if (!origin || origin->Type != FoodType::Food || origin->FoodLevel != level || !PlateManager::IsPlatePosition(movedPos) ||
        IsPlateTaken(movedPos)) {
        Debugger::LogError("cannot move a level-" + std::to_string(level) + " dish from plate " + std::to_string(originPos) +
                           " to plate " + std::to_string(movedPos));
        return;
    }
    MessageManager::Instance().SendMessage(MessageName::DeleteFood, {originPos});
    plates.AddEmptyPosition(originPos);
    // origin dangles from here on, so the moved dish is built from the level parameter, which was
    // checked against it above.
    ownedFoodDic.erase(Key(originPos));

    OwnedFoodModel moved;
    moved.FoodLevel = level;
    moved.Type = FoodType::Food;
    moved.PlatePos = movedPos;
    plates.RemoveEmptyPosition(movedPos);
    ownedFoodDic[Key(movedPos)] = moved;
    // One save after both map changes, so no saved board has the dish on two plates or on none.
    // ProfitManager is not told, because the same dish goes on earning.
    SaveBoard();
    MessageManager::Instance().SendMessage(MessageName::MoveFoodToPlate, {movedPos, false});
}

void FoodDataManager::DeleteFood(int deletePos, bool isFromTrash) {
    auto& registry = InstanceManager::Instance();
    const OwnedFoodModel* piece = FindPiece(deletePos);
    if (!piece) {
        Debugger::LogError("不拥有此食物，请检查调用");
        return;
    }
    engine::PrefsBatch batch;  // the refund and the emptied plate land together
    // Only dishes are refunded. A coin or cash piece just leaves its plate here; paying it out is
    // not done in this method.
    if (piece->Type == FoodType::Food) {
        const int level = piece->FoodLevel;
        BigNumber refund = GetFoodPrice(level);
        // The refund is a share of the current price, not of what was paid: at a price of 200 and
        // a multiplier of 0.5 it is 100, even if the dish cost less or came from a box.
        refund.Times(BaseConfigManager::Instance().DeleteFoodMulti());
        {
            // The inner block ends the scope right after the payment, so the messages and profit
            // calls below run outside it.
            const PayoutScope payout("trash");
            registry.MoneyDataManager()->AddMoney(refund);
        }
        // The flag decides only this message; the refund is paid either way.
        if (isFromTrash) MessageManager::Instance().SendMessage(MessageName::OnFoodRecycleInTrash, {refund});
        // A dish leaving the board stops earning, whichever way it leaves.
        registry.ProfitManager()->onFoodAddOrDeleteDelegate(level, FoodOperation::Delete);
        CountDishInOrOut(-1);
    }
    MessageManager::Instance().SendMessage(MessageName::DeleteFood, {deletePos});
    ownedFoodDic.erase(Key(deletePos));
    SaveBoard();
    // Freed after the erase, so the plate is not offered as empty while IsPlateTaken still reports
    // it as taken.
    registry.PlateManager()->AddEmptyPosition(deletePos);
}

void FoodDataManager::TryMergeFood(int originFoodLevel, int originFoodPos, int mergedFoodLevel, int mergedFoodPos,
                                   const engine::Vector3& originGameobjectPos, const engine::Vector3& originCurrentPos,
                                   const engine::Vector3& mergedGameobjectPos) {
    OwnedFoodModel* origin = FindPiece(originFoodPos);
    OwnedFoodModel* merged = FindPiece(mergedFoodPos);
    // Both dishes must still be what the caller saw, and a dish dropped on its own plate is
    // refused; otherwise a merge would erase the very dish it is about to raise.
    if (originFoodPos == mergedFoodPos || !origin || !merged || origin->Type != FoodType::Food ||
        merged->Type != FoodType::Food || origin->FoodLevel != originFoodLevel || merged->FoodLevel != mergedFoodLevel) {
        Debugger::LogError("no level-" + std::to_string(originFoodLevel) + " dish on plate " + std::to_string(originFoodPos) +
                           " to drop on a level-" + std::to_string(mergedFoodLevel) + " dish on plate " +
                           std::to_string(mergedFoodPos));
        return;
    }
    auto& bus = MessageManager::Instance();
    // In a table of 30 levels two dishes of level 7 become one of level 8. Two of level 30 have
    // nothing to become, so they fall through and change places, like dishes of different levels.
    if (originFoodLevel == mergedFoodLevel && originFoodLevel < FoodLevelCount()) {
        const int madeLevel = originFoodLevel + 1;
        MergeGains gains;
        {
            // Board, highest level, experience and counters of one merge land in one commit, so
            // a kill during the animation keeps the whole merge or none of it.
            engine::PrefsBatch batch;
            bus.SendMessage(MessageName::DeleteFood, {originFoodPos});
            ownedFoodDic.erase(Key(originFoodPos));
            InstanceManager::Instance().PlateManager()->AddEmptyPosition(originFoodPos);
            // The dish dropped on stays on its plate and rises in place; only the dragged one is
            // removed. PlateManager therefore frees one plate and takes none.
            FindPiece(mergedFoodPos)->FoodLevel = madeLevel;
            SaveBoard();
            gains = SaveMergeGains(madeLevel);
        }
        // Sent after the batch has closed, so the result is saved before the animation starts. The
        // callback holds its own copy of gains, since the local one is gone by then, and uses
        // this, so the manager must still exist when it runs.
        bus.SendMessage(MessageName::MergeFood, {mergedFoodPos, MergeFoodCallback([this, gains](int currentLevel) {
                                                     OnMergeFoodDone(currentLevel, gains);
                                                 })});
        return;
    }
    // Copied by value first: writing the first plate below overwrites the entry that merged points
    // to. Both plates stay taken and the same dishes keep earning, so neither PlateManager nor
    // ProfitManager is involved.
    OwnedFoodModel movedOrigin = *origin;
    OwnedFoodModel movedMerged = *merged;
    movedOrigin.PlatePos = mergedFoodPos;
    movedMerged.PlatePos = originFoodPos;
    ownedFoodDic[Key(mergedFoodPos)] = movedOrigin;
    ownedFoodDic[Key(originFoodPos)] = movedMerged;
    SaveBoard();
    // One message per dish, with its new plate, old plate, start point and end point. The dragged
    // dish starts from originCurrentPos, while the other one travels to originGameobjectPos.
    bus.SendMessage(MessageName::ChangeFoodPos, {mergedFoodPos, originFoodPos, originCurrentPos, mergedGameobjectPos});
    bus.SendMessage(MessageName::ChangeFoodPos, {originFoodPos, mergedFoodPos, mergedGameobjectPos, originGameobjectPos});
}

FoodDataManager::MergeGains FoodDataManager::SaveMergeGains(int madeLevel) {
    MergeGains gains;
    gains.level = madeLevel;
    const FoodInfoCSVAutoModel* row = FoodInfo(madeLevel);
    if (!row) return gains;
    auto& prefs = LocalPrefsManager::Instance();
    auto& registry = InstanceManager::Instance();
    // Compared before the saved highest level is raised, or it would always be false. With a
    // highest level of 7, the first 8 counts as new and pays first_merge_exp; the next 8 pays
    // merge_exp.
    gains.firstOfLevel = madeLevel > prefs.MaxFoodLevel();
    if (gains.firstOfLevel) prefs.SetMaxFoodLevel(madeLevel);
    gains.exp = registry.ExpManager()->GainExp(gains.firstOfLevel ? row->first_merge_exp : row->merge_exp);
    // Passes 0 when the level had been reached before, so only a new highest level is reported by
    // number.
    gains.count = registry.TaskManager()->CountMerge(gains.firstOfLevel ? madeLevel : 0);
    return gains;
}

void FoodDataManager::OnMergeFoodDone(int currentLevel, const MergeGains& gains) {
    const FoodInfoCSVAutoModel* row = FoodInfo(currentLevel);
    // A merge raises a dish of at least level 1, so its result is at least 2; a lower value would
    // also make MergeToChangeProfit remove dishes of level 0.
    if (!row || currentLevel < 2) {
        Debugger::LogError("merge finished with dish level " + std::to_string(currentLevel) + ", which it cannot make");
        return;
    }
    // Everything was saved with the board; what is left is what the player sees.
    auto& registry = InstanceManager::Instance();
    registry.ExpManager()->AnnounceExp(gains.exp);
    if (gains.firstOfLevel) {
        // The window gets its own copy of the row, so it does not depend on the table held here.
        WindowOpener::Show(WindowID::UnlockFoodView, std::make_shared<FoodInfoCSVAutoModel>(*row));
        registry.GoldFoodManager()->UpdateOnceClickRevenue();
        UmengHelper::StartLevel(currentLevel);
    }
    // Until this call the profit still counts the two old dishes, although the board has held the
    // new one since the drop.
    MergeToChangeProfit(currentLevel);
    registry.TaskManager()->AnnounceMerge(gains.count);
}

void FoodDataManager::MergeToChangeProfit(int currentLevel) {
    // Making a level 8 takes away two dishes of level 7 and adds one of level 8, handed over as
    // one list and not as three separate changes.
    const std::vector<ProfitAddOrDeleModel> steps = {
        {currentLevel - 1, FoodOperation::Delete},
        {currentLevel - 1, FoodOperation::Delete},
        {currentLevel, FoodOperation::Add},
    };
    InstanceManager::Instance().ProfitManager()->onFoodAddsOrDeletesDelegate(&steps);
}

void FoodDataManager::CountDishInOrOut(int change) {
    auto& prefs = LocalPrefsManager::Instance();
    // Added in 64 bits, so a step past either end of the 32-bit range is seen and skipped instead
    // of overflowing.
    const std::int64_t ledger = static_cast<std::int64_t>(prefs.BoardDishLedger()) + change;
    if (ledger < INT32_MIN || ledger > INT32_MAX) return;  // a damaged ledger; it only serves the kill test
    prefs.SetBoardDishLedger(static_cast<std::int32_t>(ledger));
}

// A dish in keptAside takes its plate although GetFoodInPlateInfo returns null for it, so a null
// there does not mean the plate is free.
bool FoodDataManager::IsPlateTaken(int pos) const { return GetFoodInPlateInfo(pos) != nullptr || keptAside.count(Key(pos)) > 0; }

void FoodDataManager::SaveBoard() {
    if (keptAside.empty()) {
        LocalPrefsManager::Instance().SetOwnedFoodDic(ownedFoodDic);
        return;
    }
    // The dishes kept out of play stay in the save.
    std::map<std::string, OwnedFoodModel> saved = keptAside;
    // Starts from a copy, so keptAside itself stays as it is. RepairBoard puts a plate in at most
    // one of the two maps and IsPlateTaken keeps later pieces off the kept plates, so no entry
    // replaces another here.
    for (const auto& [key, model] : ownedFoodDic) saved[key] = model;
    LocalPrefsManager::Instance().SetOwnedFoodDic(saved);
}
