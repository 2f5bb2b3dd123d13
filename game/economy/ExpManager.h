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

    // What the player sees: it follows the saved values as their gains are announced.
    int CurrentUserExp() const { return currenUserExp; }
    int CurrentUserLevel() const { return currentUserLevel; }
    // Experience needed to leave the current level, read from the table; 0 without a row.
    int CurrentLevelUpExp() const;

    // What GainExp did, for AnnounceExp to show: the saved experience and level after it.
    struct ExpGain {
        bool levelUp = false;
        int exp = 0;
        int level = 1;
    };
    // Adds experience; may raise the level by one (OnUserLevelChanged with -1, then the level-up
    // window opens), then saves and posts OnUserExpChanged.
    void AddExp(int exp) { AnnounceExp(GainExp(exp)); }
    // The saved half of AddExp: experience and level change in the store, nothing is shown yet.
    // A merge saves it with its board and shows it when its animation ends.
    ExpGain GainExp(int exp);
    // The shown half: the experience and level seen become the gain's, then the level-up
    // message and window, then OnUserExpChanged.
    void AnnounceExp(const ExpGain& gain);

private:
    const UserInfoCSVAutoModel* RowOf(int level) const;

    int currenUserExp = 0;
    int currentUserLevel = 1;
    // The saved values, ahead of the shown ones while a gain waits for its announcement.
    int savedExp = 0;
    int savedLevel = 1;
    int currentLevelUpExp = 0;
    std::vector<UserInfoCSVAutoModel> userInfoModels;
};
