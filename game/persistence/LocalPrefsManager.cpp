#include "game/persistence/LocalPrefsManager.h"

void LocalPrefsManager::ClearValue(const std::string& key) {
    playerPrefes.SaveEmpty(key);
}

void LocalPrefsManager::ResetDailyValues() {
#define PREF(Constant, Key, Type, Property, Default, Daily)                        \
    if constexpr (local_prefs::DailyReset::Daily == local_prefs::DailyReset::Clear) { \
        ClearValue(LocalPrefsConst::Constant);                                     \
    } else if constexpr (local_prefs::DailyReset::Daily == local_prefs::DailyReset::Restore) { \
        Set##Property(Default);                                                    \
    }
#define PREF_KEY(Constant, Key)
#include "game/persistence/LocalPrefsTable.def"
}

#define PREF(Constant, Key, Type, Property, Default, Daily)                         \
    Type LocalPrefsManager::Property() {                                            \
        return GetValue<Type>(LocalPrefsConst::Constant, Default);                  \
    }                                                                               \
    void LocalPrefsManager::Set##Property(local_prefs::Param<Type> value) {         \
        SaveValue<Type>(LocalPrefsConst::Constant, value);                          \
    }
#define PREF_KEY(Constant, Key)
#include "game/persistence/LocalPrefsTable.def"
