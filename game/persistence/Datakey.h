#pragma once
// Keys of the common device and install data; a key's stored name is its member name.
#include <cstdint>
#include <string>

enum class Datakey : std::int32_t {
    IsFirstLaunch = 0,
    InstallVersion = 1,
    UserCountry = 2,
    UserLanguage = 3,
    UserTimeZone = 4,
    UserAndroidId = 5,
    UserIDFA = 6,
    UserIDFV = 7,
    SessinToken = 8,
};

// The member name of `key` ("UserTimeZone"); empty for a value outside the enumeration.
std::string DatakeyName(Datakey key);
