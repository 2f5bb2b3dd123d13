#pragma once
// Kinds of pooled interface objects.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

enum class PoolType : std::int32_t { Default = 0, RewardItem = 1, ExpItem = 2, CharacterAnim = 3 };

// The enumeration name ("RewardItem"); the number as text for another value.
std::string PoolTypeName(PoolType type);
std::optional<PoolType> PoolTypeFromName(std::string_view name);
