#pragma once
// Keys of the common device and install data (DatakeyTable.def); a key's stored name is its
// member name.
#include <cstdint>
#include <string>

enum class Datakey : std::int32_t {
#define DATAKEY(Name, Number, Type, Default) Name = Number,
#include "game/persistence/DatakeyTable.def"
};

// The member name of `key` ("UserTimeZone"); empty for a value outside the enumeration.
std::string DatakeyName(Datakey key);
