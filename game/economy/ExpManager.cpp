/*
 * Keeps two copies of experience and level, one saved and one shown, both loaded from the local
 * store at construction. A gain first moves the saved copy and is written to the store; announcing
 * it later brings the shown copy forward and tells tasks, listeners and the level-up window. The
 * level table decides each requirement and where levelling ends.
 */
#include "game/economy/ExpManager.h"

#include "game/config/AutoCsvReaderManager.h"
#include "game/core/Debugger.h"
#include "game/core/hooks/CoreHooks.h"
#include "game/core/message/MessageManager.h"
#include "game/persistence/LocalPrefsManager.h"
#include "game/progress/TaskManager.h"
#include "game/registry/InstanceManager.h"

#include "game/analytics/UmengHelper.h"

#include <algorithm>

ExpManager::ExpManager() {
    auto& prefs = LocalPrefsManager::Instance();
    currenUserExp = std::max(0, prefs.CurrentUserExp());
    if (currenUserExp == 0) UmengHelper::SetUserLevel(1);
    currentUserLevel = prefs.UserLevel();
    userInfoModels = AutoCsvReaderManager::Instance().UserInfoCSVAutoModelList();
    const int lastLevel = static_cast<int>(userInfoModels.size());
    // With an empty table only levels below 1 are repaired; max(1, lastLevel) keeps the clamp's
    // upper bound from falling below its lower one.
    if (currentUserLevel < 1 || (lastLevel > 0 && currentUserLevel > lastLevel)) {
        const int repaired = std::clamp(currentUserLevel, 1, std::max(1, lastLevel));
        Debugger::LogWarning("saved player level " + std::to_string(currentUserLevel) + " is outside the level table; using " +
                                 std::to_string(repaired),
                             DebuggerType::LocalData);
        currentUserLevel = repaired;
        prefs.SetUserLevel(currentUserLevel);
    }
    currentLevelUpExp = CurrentLevelUpExp();
    savedExp = currenUserExp;
    savedLevel = currentUserLevel;
}

// Level n sits at index n - 1. Null marks a level outside the table, which is how GainExp
// recognises the last level.
const UserInfoCSVAutoModel* ExpManager::RowOf(int level) const {
    if (level < 1 || level > static_cast<int>(userInfoModels.size())) return nullptr;
    return &userInfoModels[static_cast<std::size_t>(level - 1)];
}

int ExpManager::CurrentLevelUpExp() const {
    const auto* row = RowOf(currentUserLevel);
    return row ? row->level_up_exp : 0;
}

ExpManager::ExpGain ExpManager::GainExp(int exp) {
    auto& prefs = LocalPrefsManager::Instance();
    ExpGain gain;
    savedExp += exp;
    const auto* row = RowOf(savedLevel);
    const int levelUpExp = row ? row->level_up_exp : 0;
    const bool isLastLevel = RowOf(savedLevel + 1) == nullptr;
    if (isLastLevel) {
        // Nothing lies beyond the last level: its bar stays full.
        savedExp = std::min(savedExp, levelUpExp);
    } else if (savedExp >= levelUpExp) {
        // The requirement is that of the level being left: with 90 saved, 100 needed and 30
        // gained, 20 carry over. A remainder that also covers the next level waits for a later
        // call.
        savedExp -= levelUpExp;
        ++savedLevel;
        prefs.SetUserLevel(savedLevel);
        gain.levelUp = true;
    }
    prefs.SetCurrentUserExp(savedExp);
    gain.exp = savedExp;
    gain.level = savedLevel;
    return gain;
}

void ExpManager::AnnounceExp(const ExpGain& gain) {
    auto& bus = Message::MessageManager::Instance();
    // Gains announced out of order (two merges ending in another order) never move the bar back.
    if (gain.level > currentUserLevel || (gain.level == currentUserLevel && gain.exp > currenUserExp)) {
        // Level is compared before experience because experience drops on a level-up: level 4 with
        // 20 is ahead of level 3 with 90.
        currenUserExp = gain.exp;
        currentUserLevel = gain.level;
    }
    // Runs even when the shown values were already ahead, so a late level-up is still counted and
    // shown.
    if (gain.levelUp) {
        // "Reach level N" achievements count the new level, as merges count for theirs.
        if (auto* tasks = InstanceManager::Instance().TaskManager()) tasks->OnUserLevelUp(gain.level);
        bus.SendMessage(Message::MessageName::OnUserLevelChanged, {-1});
        WindowOpener::Show(WindowID::LevelUpView);
    }
    bus.SendMessage(Message::MessageName::OnUserExpChanged);
}
