#pragma once
// Experience and the player level. Experience comes from merges; reaching the requirement of
// the current level raises the level by one (at most one per call) and keeps the rest. The
// level stops at the last level of the UserInfo table; experience there fills up to its
// requirement and no further.
#include "game/config/tables/UserInfoCSVAutoModel.h"

#include <vector>

class ExpManager {
public:
    ExpManager();

    int CurrentUserExp() const { return currenUserExp; }
    int CurrentUserLevel() const { return currentUserLevel; }
    // Experience needed to leave the current level, read from the table; 0 without a row.
    int CurrentLevelUpExp() const;
    // Adds experience; may raise the level by one (OnUserLevelChanged with -1, then the level-up
    // window opens), then saves and posts OnUserExpChanged.
    void AddExp(int exp);

private:
    const UserInfoCSVAutoModel* RowOf(int level) const;

    int currenUserExp = 0;
    int currentUserLevel = 1;
    int currentLevelUpExp = 0;
    std::vector<UserInfoCSVAutoModel> userInfoModels;
};
