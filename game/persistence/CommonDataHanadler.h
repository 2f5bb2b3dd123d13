#pragma once
// Install and device facts kept beside the game's own saved state: one read-write property per
// Datakey, each with its default (DatakeyTable.def). Nothing in the game reads these yet; the
// login and analytics code may.
#include "game/core/Singleton.h"
#include "game/persistence/LocalDataManager.h"
#include "game/persistence/LocalPrefsParam.h"

#include <cstdint>
#include <string>

class CommonDataHanadler : public Singleton<CommonDataHanadler> {
public:
    CommonDataHanadler() = default;

    // Name() reads a row's value, SetName(value) writes it.
#define DATAKEY(Name, Number, Type, Default) \
    Type Name();                             \
    void Set##Name(local_prefs::Param<Type> value);
#include "game/persistence/DatakeyTable.def"

    // The store behind the properties (per-scene values, ForceSave).
    LocalDataManager& DataManager() { return localDataManager; }

private:
    LocalDataManager localDataManager;
};
