#include "game/economy/ExpManager.h"

#include "game/config/AutoCsvReaderManager.h"
#include "game/core/Debugger.h"
#include "game/core/message/MessageManager.h"
#include "game/core/windows/WindowOpener.h"
#include "game/persistence/LocalPrefsManager.h"

#include "game/analytics/UmengHelper.h"

#include <algorithm>

ExpManager::ExpManager() {
    auto& prefs = LocalPrefsManager::Instance();
    currenUserExp = std::max(0, prefs.CurrentUserExp());
    if (currenUserExp == 0) UmengHelper::SetUserLevel(1);
    currentUserLevel = prefs.UserLevel();
    userInfoModels = AutoCsvReaderManager::Instance().UserInfoCSVAutoModelList();
    const int lastLevel = static_cast<int>(userInfoModels.size());
    if (currentUserLevel < 1 || (lastLevel > 0 && currentUserLevel > lastLevel)) {
        const int repaired = std::clamp(currentUserLevel, 1, std::max(1, lastLevel));
        Debugger::LogWarning("saved player level " + std::to_string(currentUserLevel) + " is outside the level table; using " +
                                 std::to_string(repaired),
                             DebuggerType::LocalData);
        currentUserLevel = repaired;
        prefs.SetUserLevel(currentUserLevel);
    }
    currentLevelUpExp = CurrentLevelUpExp();
}

const UserInfoCSVAutoModel* ExpManager::RowOf(int level) const {
    if (level < 1 || level > static_cast<int>(userInfoModels.size())) return nullptr;
    return &userInfoModels[static_cast<std::size_t>(level - 1)];
}

int ExpManager::CurrentLevelUpExp() const {
    const auto* row = RowOf(currentUserLevel);
    return row ? row->level_up_exp : 0;
}

void ExpManager::AddExp(int exp) {
    auto& prefs = LocalPrefsManager::Instance();
    auto& bus = Message::MessageManager::Instance();
    currenUserExp += exp;
    currentLevelUpExp = CurrentLevelUpExp();
    const bool isLastLevel = RowOf(currentUserLevel + 1) == nullptr;
    if (isLastLevel) {
        // Nothing lies beyond the last level: its bar stays full.
        currenUserExp = std::min(currenUserExp, currentLevelUpExp);
    } else if (currenUserExp >= currentLevelUpExp) {
        currenUserExp -= currentLevelUpExp;
        ++currentUserLevel;
        prefs.SetUserLevel(currentUserLevel);
        bus.SendMessage(Message::MessageName::OnUserLevelChanged, {-1});
        WindowOpener::Show(WindowID::LevelUpView);
    }
    prefs.SetCurrentUserExp(currenUserExp);
    bus.SendMessage(Message::MessageName::OnUserExpChanged);
}
