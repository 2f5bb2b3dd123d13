/*
 * Expands each row of DatakeyTable.def into a getter and a setter that forward to localDataManager
 * under that row's Datakey.
 */
#include "game/persistence/CommonDataHanadler.h"

#include "engine/core/Application.h"

// The getter stores nothing when it falls back to Default, so changing a row's Default also
// changes what existing installs without a saved value read.
#define DATAKEY(Name, Number, Type, Default)                                 \
    Type CommonDataHanadler::Name() {                                        \
        return localDataManager.GetValue<Type>(Datakey::Name, Default);      \
    }                                                                        \
    void CommonDataHanadler::Set##Name(local_prefs::Param<Type> value) {     \
        localDataManager.SaveValue<Type>(Datakey::Name, value);              \
    }
#include "game/persistence/DatakeyTable.def"
