/*
 * Reads a save in two stages and gathers what is wrong with it as lines of text. Check first takes
 * the stored values through the typed accessors, then starts the managers on the same save and
 * compares the plates they report as free with the food they hold. Errors and repair messages
 * logged meanwhile are collected by an observer and judged at the end. The open store, the
 * managers and the log observer are shared by the whole process, so checks may follow one another
 * but must not overlap.
 */
#include "SaveCheck.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/board/FoodDataManager.h"
#include "game/board/PlateManager.h"
#include "game/config/BigNumberSuffixes.h"
#include "game/persistence/LocalPrefsManager.h"
#include "game/persistence/SavedValueCheck.h"
#include "game/registry/InstanceManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace {

// Errors, and warnings about repaired saves, said while the save is opened and loaded.
struct Complaints {
    std::vector<std::string> lines;
    // The observer is a plain function, so the collecting object comes back through the user
    // pointer. The text is copied, which keeps the lines independent of the logger's own buffer.
    static void Observe(engine::LogLevel level, std::string_view text, void* user) {
        const bool repaired = text.find("repaired") != std::string_view::npos;
        if (level == engine::LogLevel::Error || repaired) static_cast<Complaints*>(user)->lines.emplace_back(text);
    }
};

// Units count steps of a thousand: number 2.5 with units 2 is 2.5 * 1000^2 = 2,500,000. An amount
// too large for a double becomes infinity, which Check reports.
double InOnes(const BigNumber& n) { return n.number * std::pow(1000.0, n.units); }

// The key must be exactly the decimal text of the piece's own plate, so a key of "07" for plate 7
// is reported. Only pieces of type Food have their level held to 1 up to the given count.
void CheckStoredBoard(const std::map<std::string, OwnedFoodModel>& board, int levels, std::vector<std::string>& out) {
    for (const auto& [key, piece] : board) {
        if (key != std::to_string(piece.PlatePos) || !PlateManager::IsPlatePosition(piece.PlatePos)) {
            out.push_back(fmt::format("board entry \"{}\" holds a piece for plate {}", key, piece.PlatePos));
        }
        if (piece.Type == FoodType::Food && (piece.FoodLevel < 1 || piece.FoodLevel > levels)) {
            out.push_back(fmt::format("plate {} holds a dish of level {}", key, piece.FoodLevel));
        }
    }
}

// The free list and the occupied plates must complement each other: an empty plate is listed
// exactly once, an occupied one not at all.
void CheckFreePlates(std::vector<std::string>& out) {
    const auto& free = InstanceManager::Instance().PlateManager()->EmptyPlateList();
    const FoodDataManager& food = *InstanceManager::Instance().FoodDataManager();
    for (int pos = 0; pos < PlateManager::TotalPlatesNum; ++pos) {
        const auto n = std::count(free.begin(), free.end(), pos);
        const bool holds = food.GetFoodInPlateInfo(pos) != nullptr;
        if (n > 1) out.push_back(fmt::format("plate {} is free {} times over", pos, n));
        // Equal truth values are the fault: listed with food on it reads "occupied and free",
        // unlisted without food reads "empty and not free".
        if ((n > 0) == holds) out.push_back(fmt::format("plate {} is {} and {}", pos, holds ? "occupied" : "empty", n ? "free" : "not free"));
    }
}

}  // namespace

// Equal values pass. Coins and the pieces on the board are not compared here.
void SaveCheck::CheckNotBack(const SaveSnapshot& now, const SaveSnapshot& before, std::vector<std::string>& out) {
    if (now.maxFoodLevel < before.maxFoodLevel)
        out.push_back(fmt::format("highest dish level went back from {} to {}", before.maxFoodLevel, now.maxFoodLevel));
    if (now.userLevel < before.userLevel)
        out.push_back(fmt::format("player level went back from {} to {}", before.userLevel, now.userLevel));
    if (now.totalMerges < before.totalMerges)
        out.push_back(fmt::format("merge count went back from {} to {}", before.totalMerges, now.totalMerges));
    for (const auto& [level, count] : before.tradeRecord) {
        auto it = now.tradeRecord.find(level);
        // A level with no entry now counts as 0 purchases, so a lost entry shows up as going back.
        const int nowCount = it == now.tradeRecord.end() ? 0 : it->second;
        if (nowCount < count) out.push_back(fmt::format("level-{} purchases went back from {} to {}", level, count, nowCount));
    }
}

SaveSnapshot SaveCheck::Check(const std::string& dataDir, const SaveSnapshot* before, std::vector<std::string>& violations,
                              bool storeRepairExpected, long long expectedGap) {
    SaveSnapshot now;
    Complaints complaints;
    // Set before the store opens, so that messages from opening it are caught too.
    engine::Log::SetObserver(&Complaints::Observe, &complaints);
    engine::Application::SetPersistentDataPath(dataDir);
    // As the game opens it: a value that no longer reads is recovered from a backup.
    engine::PlayerPrefs::SetValueCheck(SavedValueCheck::FromSettings());
    // If this fails, the snapshot keeps its zeros and the clean-up at the end still runs.
    if (!engine::PlayerPrefs::Open(dataDir)) {
        violations.push_back("the preference store does not open");
    } else {
        InstallBigNumberSuffixes();
        LocalPrefsManager& prefs = LocalPrefsManager::Instance();
        const BigNumber coins = prefs.OwnedMoeny();
        now.coins = InOnes(coins);
        // The negated comparison also catches NaN, for which every ordered comparison is false.
        if (!(coins.number >= 0) || !std::isfinite(now.coins)) violations.push_back(fmt::format("coins are {}", now.coins));
        now.maxFoodLevel = prefs.MaxFoodLevel();
        now.userLevel = prefs.UserLevel();
        now.totalMerges = prefs.TotalMergeTimes();
        for (const auto& [level, count] : prefs.FoodTradeRecord()) {
            now.tradeRecord[level] = count;
            now.purchases += count;
            if (count < 0) violations.push_back(fmt::format("level-{} purchases are {}", level, count));
        }
        const auto board = prefs.OwnedFoodDic();
        now.dishes = board.size();
        for (const auto& [key, piece] : board) {
            if (piece.Type != FoodType::Food) continue;
            ++now.foodDishes;
            now.highestDish = std::max(now.highestDish, piece.FoodLevel);
        }
        now.dishLedger = prefs.BoardDishLedger();
        // Read before the managers load, which would mend it: a merge saved whole keeps it.
        if (!storeRepairExpected && now.maxFoodLevel < now.highestDish)
            violations.push_back(fmt::format("highest dish level made is {} with a level-{} dish on the board", now.maxFoodLevel,
                                             now.highestDish));
        // For example, 10 purchases, 4 merges and a ledger of 1 account for 7 dishes, so 6 on the
        // board make a gap of -1.
        if (!storeRepairExpected && now.DishGap() != expectedGap)
            violations.push_back(fmt::format("{} dishes on the board, but {} purchases - {} merges + {} from boxes and rewards "
                                             "less the trash (a gap of {}, {} before)",
                                             now.foodDishes, now.purchases, now.totalMerges, now.dishLedger, now.DishGap(),
                                             expectedGap));

        // The managers load the save the way the game starts.
        InstanceManager::Instance().Init();
        // Uses the board as read before the managers started, so a repair made while loading
        // cannot hide a bad entry. The highest valid level is known only once they have loaded.
        CheckStoredBoard(board, InstanceManager::Instance().FoodDataManager()->FoodLevelCount(), violations);
        CheckFreePlates(violations);
        if (before) CheckNotBack(now, *before, violations);
    }
    for (const auto& line : complaints.lines) {
        // A salvage may keep rows of different moments; the game mends the highest level from the board.
        if (storeRepairExpected && (line.rfind("preference store", 0) == 0 || line.rfind("saved progress repaired", 0) == 0)) continue;
        violations.push_back("on load: " + line);
    }
    // Everything is reset while the store is still open. The observer goes last and must go before
    // the return, because it points at a local object.
    engine::World::Reset();
    engine::ResetRegistry::ResetAll();
    engine::PlayerPrefs::Close();
    engine::Log::SetObserver(nullptr, nullptr);
    return now;
}
