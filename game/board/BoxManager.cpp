/*
 * Delivers gift dishes and offline rewards to the board. Both public calls draw from weighted
 * table rows, build a piece and hand it to HandleBoxPos, which either takes a free plate and
 * passes the piece to FoodDataManager or appends it to boxList. The constructor loads that list
 * from the save, repairs it and starts the routine that later moves waiting pieces onto freed
 * plates. The list is written back after each change, so memory and save agree. A plate is taken
 * from PlateManager before the piece is added, in both paths.
 */
#include "game/board/BoxManager.h"

#include "engine/platform/PlayerPrefs.h"
#include "game/board/BoardRepair.h"
#include "game/board/FoodDataManager.h"
#include "game/board/PlateManager.h"
#include "game/config/AutoCsvReaderManager.h"
#include "game/config/BaseConfigManager.h"
#include "game/core/Debugger.h"
#include "game/core/dispatch/MainDispatcher.h"
#include "game/core/types/RewardType.h"
#include "game/core/utils/ConvertUtil.h"
#include "game/core/utils/RandomUtil.h"
#include "game/economy/ExpManager.h"
#include "game/persistence/LocalPrefsManager.h"
#include "game/registry/InstanceManager.h"

#include <algorithm>
#include <exception>
#include <sstream>

namespace {

// "1#2#3" as numbers; a cell that is not a number ends the list.
std::vector<int> SplitLevels(const std::string& text) {
    std::vector<int> values;
    std::stringstream stream(text);
    std::string piece;
    while (std::getline(stream, piece, '#')) {
        try {
            values.push_back(ConvertUtil::Str2Int(piece));
        } catch (const std::exception&) {
            Debugger::LogError("box level cell \"" + text + "\" is not a list of numbers");
            // What was read before the bad cell is kept, so "1#x#3" gives {1}.
            break;
        }
    }
    return values;
}

}  // namespace

BoxManager::BoxManager() {
    auto& tables = AutoCsvReaderManager::Instance();
    boxFoodLevelModels = tables.BoxFoodLevelCSVAutoModelList();
    offlineBoxRewardModels = tables.OfflineBoxRewardCSVAutoModelList();
    boxList = LocalPrefsManager::Instance().BoxWaitToPresent();
    // Written back only when a piece was really dropped; dishes of levels the table lacks are not
    // dropped, so they alone cause no write.
    if (BoardRepair::RepairWaitingList(boxList) > 0) SaveBoxList();
    const int levels = static_cast<int>(tables.FoodInfoCSVAutoModelList().size());
    const auto outOfTable = std::count_if(boxList.begin(), boxList.end(),
                                          [levels](const OwnedFoodModel& m) { return !BoardRepair::IsPlaceable(m, levels); });
    if (outOfTable > 0) {
        Debugger::LogWarning(std::to_string(outOfTable) + " waiting dishes are of levels the food table lacks; they wait in the "
                                 "save until it has them",
                             DebuggerType::LocalData);
    }
    // The loop has no exit and reads boxList through this, so the manager has to live as long as
    // the dispatcher runs the routine. It is queued last, once the list is loaded and repaired.
    MainDispatcher::Enqueue(CheckWaitingList());
}

int BoxManager::GetPresenBoxFoodLevel() {
    if (boxFoodLevelModels.empty()) return 1;
    const int rows = static_cast<int>(boxFoodLevelModels.size());
    // Row 0 belongs to highest level 1. With 30 rows, a highest level of 7 reads index 6, a fresh
    // save at 0 is held at index 0, and 45 is held at index 29.
    const int index = std::clamp(LocalPrefsManager::Instance().MaxFoodLevel() - 1, 0, rows - 1);
    const auto& row = boxFoodLevelModels[static_cast<std::size_t>(index)];
    const std::vector<int> levels = SplitLevels(row.free_food_level);
    const std::vector<int> weights = SplitLevels(row.free_food_level_weight);
    std::vector<RandomUtil::RandomObject> choices;
    // Levels and weights pair up by position, and the longer list loses its tail: levels "3#4#5"
    // with weights "70#30" leave level 3 at weight 70 and level 4 at weight 30.
    for (std::size_t i = 0; i < std::min(levels.size(), weights.size()); ++i) choices.emplace_back(weights[i], levels[i]);
    const int level = RandomUtil::GetRandomNumberByWeight(choices);
    // Dish levels start at 1, so a lower draw is raised to 1 instead of being refused by
    // HandleBoxPos.
    return std::max(level, 1);
}

bool BoxManager::HoldsVideoPiece() const {
    // The type is tested as well as the flag, so a dish never blocks video rewards.
    auto wantsVideo = [](const OwnedFoodModel& m) { return m.Type != FoodType::Food && m.IsNeedWatchVideo; };
    if (std::any_of(boxList.begin(), boxList.end(), wantsVideo)) return true;
    const auto& board = InstanceManager::Instance().FoodDataManager()->OwnedFoodDic();
    return std::any_of(board.begin(), board.end(), [&](const auto& entry) { return wantsVideo(entry.second); });
}

int BoxManager::GetOfflineRewardID() {
    auto& prefs = LocalPrefsManager::Instance();
    auto record = prefs.DailyOfflineBoxRecord();
    // A piece that only a video collects keeps its plate until then; one at a time, so that a
    // player who never watches videos does not lose the board to them, box by box.
    const bool videoPieceHeld = HoldsVideoPiece();
    std::vector<RandomUtil::RandomObject> choices;
    for (const auto& row : offlineBoxRewardModels) {
        const auto it = record.find(std::to_string(row.offline_box_reward_id));
        // With a limit of 3, a stored count of 2 still lets the row in and 3 leaves it out.
        if (it != record.end() && it->second >= row.daily_num_limited) continue;
        const auto kind = static_cast<RewardType>(row.offline_box_reward_type);
        const bool piece = kind == RewardType::GoldFoodInstanMoney || kind == RewardType::Cash;
        // Only coin and cash rows that need a video are held back; dishes and pieces collected
        // without a video stay in the draw.
        if (piece && row.IsNeedVideoClaim() && videoPieceHeld) continue;
        // Rows without a positive weight stay out, so an empty list is the one sign that nothing
        // can be drawn.
        if (row.offline_box_reward_type_weight > 0) choices.emplace_back(row.offline_box_reward_type_weight, row.offline_box_reward_id);
    }
    if (choices.empty()) return -1;
    const int id = RandomUtil::GetRandomNumberByWeight(choices);
    // A reward counts toward its limit when drawn, not when it reaches a plate, so pieces in the
    // waiting list are already counted. A missing id starts at 0 and becomes 1.
    ++record[std::to_string(id)];
    prefs.SetDailyOfflineBoxRecord(record);
    return id;
}

void BoxManager::HandleBoxPos(OwnedFoodModel model) {
    auto& registry = InstanceManager::Instance();
    // Checked before a plate is taken: AddFoodToPlate would refuse such a piece, and the plate
    // would already be off the free list.
    if (!BoardRepair::IsPlaceable(model, registry.FoodDataManager()->FoodLevelCount())) {
        Debugger::LogError("a box held a dish of level " + std::to_string(model.FoodLevel) + ", which the food table does not have");
        return;
    }
    if (registry.PlateManager()->HasEmptyPos()) {
        model.PlatePos = registry.PlateManager()->GetAndRemovetPosition();
        registry.FoodDataManager()->AddFoodToPlate(model, true);
        return;
    }
    // No plate yet; CheckWaitingList fills in the real position when it places the piece.
    model.PlatePos = -1;
    boxList.push_back(model);
    SaveBoxList();
}

void BoxManager::PresentFood(int number) {
    for (int i = 0; i < number; ++i) {
        OwnedFoodModel model;
        model.Type = FoodType::Food;
        // Drawn anew for each dish, so one call can deliver several levels.
        model.FoodLevel = GetPresenBoxFoodLevel();
        HandleBoxPos(model);
    }
}

void BoxManager::PresentOfflineBox(int number) {
    if (number <= 0) return;
    if (InstanceManager::Instance().ExpManager()->CurrentUserLevel() < BaseConfigManager::Instance().OfflinePresentBoxLevel()) return;
    for (int i = 0; i < number; ++i) {
        // Drawn inside the loop because each delivery can change the next draw: a video piece
        // given by this box shuts the others out for the following one.
        const int id = GetOfflineRewardID();
        if (id < 0) return;  // nothing left to give today
        // The id comes from these same rows, so the search finds its row and the result is used
        // without an end check.
        const auto row = std::find_if(offlineBoxRewardModels.begin(), offlineBoxRewardModels.end(),
                                      [id](const auto& r) { return r.offline_box_reward_id == id; });
        OwnedFoodModel model;
        switch (static_cast<RewardType>(row->offline_box_reward_type)) {
            case RewardType::GoldFoodInstanMoney:
                model.Type = FoodType::Coins;
                model.CoinsNum = row->offline_box_reward_num;
                model.IsNeedWatchVideo = row->IsNeedVideoClaim();
                break;
            case RewardType::Cash:
                model.Type = FoodType::Cash;
                model.CashNum = row->offline_box_reward_num;
                model.IsNeedWatchVideo = row->IsNeedVideoClaim();
                model.RewardId = row->reward_id;
                break;
            case RewardType::FoodBox:
                model.Type = FoodType::Food;
                model.FoodLevel = GetPresenBoxFoodLevel();
                break;
            default:
                Debugger::LogError("offline box reward " + std::to_string(id) + " has a kind no box can hold");
                // Goes on with the next box of the for loop, skipping HandleBoxPos for this one.
                continue;
        }
        HandleBoxPos(model);
    }
}

void BoxManager::SaveBoxList() { LocalPrefsManager::Instance().SetBoxWaitToPresent(boxList); }

engine::Routine BoxManager::CheckWaitingList() {
    while (true) {
        auto& registry = InstanceManager::Instance();
        // A registry whose start failed part-way has no board to place on.
        if (!registry.FoodDataManager() || !registry.PlateManager()) {
            co_await engine::WaitForSeconds{checkerTime};
            continue;
        }
        // The first waiting piece the food table can place (others wait for their table rows).
        const int levels = registry.FoodDataManager()->FoodLevelCount();
        const auto next = std::find_if(boxList.begin(), boxList.end(),
                                       [levels](const OwnedFoodModel& m) { return BoardRepair::IsPlaceable(m, levels); });
        // At most one piece is placed per pass, so three waiting pieces with three free plates
        // need three passes, about one second from first to last.
        if (next != boxList.end() && registry.PlateManager()->HasEmptyPos()) {
            // A copy, because the list entry is erased below and PlatePos must be set before the
            // board sees the piece.
            OwnedFoodModel model = *next;
            model.PlatePos = registry.PlateManager()->GetAndRemovetPosition();
            // The board and the shorter list land in one commit: a kill between them would
            // deliver the piece twice.
            engine::PrefsBatch batch;
            registry.FoodDataManager()->AddFoodToPlate(model, true);
            boxList.erase(next);
            // Last write of the batch, which closes with this block and so is not held open across
            // the wait below.
            SaveBoxList();
        }
        co_await engine::WaitForSeconds{checkerTime};
    }
}
