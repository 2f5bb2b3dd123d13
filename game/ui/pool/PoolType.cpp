/*
 * Converts pool kinds to names and back through the single table kNames, so a new kind needs a row
 * there to work in both directions. Matching a name is exact, including case.
 */
#include "game/ui/pool/PoolType.h"

#include <array>
#include <utility>

namespace {

constexpr std::array<std::pair<PoolType, std::string_view>, 4> kNames{{
    {PoolType::Default, "Default"},
    {PoolType::RewardItem, "RewardItem"},
    {PoolType::ExpItem, "ExpItem"},
    {PoolType::CharacterAnim, "CharacterAnim"},
}};

}  // namespace

std::string PoolTypeName(PoolType type) {
    for (const auto& [value, name] : kNames) {
        if (value == type) return std::string(name);
    }
    // A value outside the table, such as 7, gives "7", which PoolTypeFromName does not turn back
    // into a kind.
    return std::to_string(static_cast<std::int32_t>(type));
}

std::optional<PoolType> PoolTypeFromName(std::string_view name) {
    for (const auto& [value, text] : kNames) {
        if (text == name) return value;
    }
    return std::nullopt;
}
