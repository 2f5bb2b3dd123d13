#pragma once
// The table of saved values (LocalPrefsTable.def) as data: one descriptor per row, for the daily
// reset and for checks over every key. The value types the rows name live here too.
#include "game/core/types/BigNumber.h"
#include "game/persistence/LocalPrefsParam.h"
#include "game/persistence/records/CheckInSaveModel.h"
#include "game/persistence/records/DailyChallengeSaveModel.h"
#include "game/persistence/records/DailyOnlineRecord.h"
#include "game/persistence/records/GuideStep.h"
#include "game/persistence/records/OwnedFoodModel.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace local_prefs {

// Value types of the table whose names hold a comma.
using CountMap = std::map<std::string, std::int32_t>;
using FlagMap = std::map<std::string, bool>;
using BoardMap = std::map<std::string, OwnedFoodModel>;
using IdList = std::vector<std::int32_t>;
using FoodList = std::vector<OwnedFoodModel>;
using GuideSteps = std::vector<GuideStep>;

// Coins of a new install.
inline BigNumber StartingMoney() {
    BigNumber money;
    money.SetNumber(15000.0, 0);
    return money;
}

// What the daily reset does to a value.
enum class DailyReset : std::uint8_t {
    Keep,
    // Stores the empty text: the next read gives the default.
    Clear,
    // Writes the default itself.
    Restore,
};

// One row of the table. `type` and `defaultValue` are the row's source text; a reserved key has
// no property, type or default.
struct Descriptor {
    std::string_view constant;
    std::string_view key;
    std::string_view type;
    std::string_view property;
    std::string_view defaultValue;
    DailyReset daily;
};

inline constexpr Descriptor kTable[] = {
#define PREF(Constant, Key, Type, Property, Default, Daily) \
    {#Constant, Key, #Type, #Property, #Default, DailyReset::Daily},
#define PREF_KEY(Constant, Key) {#Constant, Key, {}, {}, {}, DailyReset::Keep},
#include "game/persistence/LocalPrefsTable.def"
};

constexpr bool KeysAreUnique() {
    for (std::size_t i = 0; i < std::size(kTable); ++i) {
        for (std::size_t j = i + 1; j < std::size(kTable); ++j) {
            if (kTable[i].key == kTable[j].key) return false;
        }
    }
    return true;
}
// Two rows with one stored name would silently share a value.
static_assert(KeysAreUnique(), "two rows of LocalPrefsTable.def have the same stored key");

}  // namespace local_prefs
