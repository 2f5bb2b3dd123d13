#pragma once
// The key texts of every saved value, one constant per row of LocalPrefsTable.def. They are the
// stored names (hashed by the store), so they stay exactly as first shipped, misspellings
// included; renaming one loses that value for players.

struct LocalPrefsConst {
#define PREF(Constant, Key, Type, Property, Default, Daily) static constexpr const char* Constant = Key;
#define PREF_KEY(Constant, Key) static constexpr const char* Constant = Key;
#include "game/persistence/LocalPrefsTable.def"
};
