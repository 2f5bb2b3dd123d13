/*
 * Expands the preference table twice, once into the daily reset and once into a getter and setter
 * per value row. Getters read through GetValue and then check the range, while setters store what
 * they are given unchecked.
 */
#include "game/persistence/LocalPrefsManager.h"

#include "game/core/Debugger.h"
#include "game/persistence/LocalPrefsRanges.h"

#include <fmt/format.h>

void LocalPrefsManager::ClearValue(const std::string& key) {
    // The key stays in the store with empty text, which GetValue answers with the default.
    playerPrefes.SaveEmpty(key);
}

void LocalPrefsManager::ResetDailyValues() {
// Keep rows match neither branch. Outside a template the discarded branches are still compiled, so
// even their Default must suit the setter.
#define PREF(Constant, Key, Type, Property, Default, Daily)                        \
    if constexpr (local_prefs::DailyReset::Daily == local_prefs::DailyReset::Clear) { \
        ClearValue(LocalPrefsConst::Constant);                                     \
    } else if constexpr (local_prefs::DailyReset::Daily == local_prefs::DailyReset::Restore) { \
        Set##Property(Default);                                                    \
    }
#define PREF_KEY(Constant, Key)
#include "game/persistence/LocalPrefsTable.def"
}

// A stored current_user_level of 0 is below its floor of 1, so the getter logs and returns Default
// without rewriting the store.
#define PREF(Constant, Key, Type, Property, Default, Daily)                         \
    Type LocalPrefsManager::Property() {                                            \
        Type value = GetValue<Type>(LocalPrefsConst::Constant, Default);            \
        if (local_prefs::InRange(Key, value)) return value;                         \
        Debugger::LogError(fmt::format("Saved value of \"{}\" is out of range; using the default", Key), \
                           DebuggerType::LocalData);                                \
        return Default;                                                             \
    }                                                                               \
    void LocalPrefsManager::Set##Property(local_prefs::Param<Type> value) {         \
        SaveValue<Type>(LocalPrefsConst::Constant, value);                          \
    }
#define PREF_KEY(Constant, Key)
#include "game/persistence/LocalPrefsTable.def"
