#pragma once
// The single gateway to the player's saved state: one read-write property per saved value, each
// bound to its key text (LocalPrefsConst), its type and the default a new install reads. All of
// them are made from the rows of LocalPrefsTable.def, where each one is described. Nothing is
// cached: every read decrypts and parses the stored text again, and every write goes straight to
// the encrypted store, so managers save at every change and read at construction.
//
// Reads return by value: a map, list or record read from a key that holds nothing is a fresh
// default object owned by the caller. Main thread only.
#include "game/core/Singleton.h"
#include "game/persistence/CustomPlayerPrefes.h"
#include "game/persistence/LocalPrefsConst.h"
#include "game/persistence/LocalPrefsTable.h"

#include <string>

class LocalPrefsManager : public Singleton<LocalPrefsManager> {
public:
    LocalPrefsManager() = default;

    // Typed read of `key`; `defaultValue` when nothing (or nothing readable) is stored. Every value
    // is encrypted whatever `isCurrenEncrypt` says; the flag is kept for callers that pass it.
    template <typename T>
    T GetValue(const std::string& key, const T& defaultValue, bool isCurrenEncrypt = true) {
        static_cast<void>(isCurrenEncrypt);
        return playerPrefes.ReadyToGetValue<T>(key, defaultValue);
    }

    // Typed write of `key`; may flush the store to disk (at most once per 20 seconds).
    template <typename T>
    void SaveValue(const std::string& key, const T& value, bool isCurrenEncrypt = true) {
        static_cast<void>(isCurrenEncrypt);
        playerPrefes.ReadyToSave<T>(key, value);
    }

    // Leaves `key` with no value, so that the next read of it yields its default. The daily reset
    // clears the daily records this way (e.g. ClearValue(LocalPrefsConst::DAILY_ONLINE_RECORD)).
    void ClearValue(const std::string& key);

    // The daily reset of the saved values: every row marked Clear is cleared and every row
    // marked Restore gets its default written, in table order.
    void ResetDailyValues();

    // Property() reads a row's value, SetProperty(value) writes it (LocalPrefsTable.def).
#define PREF(Constant, Key, Type, Property, Default, Daily) \
    Type Property();                                        \
    void Set##Property(local_prefs::Param<Type> value);
#define PREF_KEY(Constant, Key)
#include "game/persistence/LocalPrefsTable.def"

private:
    CustomPlayerPrefes playerPrefes;
};
