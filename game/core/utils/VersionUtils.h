#pragma once
// Version comparison used to tell installs made before a feature existed.
#include <string>

class VersionUtils {
public:
    // True when installVersion is older than compareVersion. Pieces weigh 100^k from the last
    // one ("1.2.3" is 10203). An empty install version counts as older; an empty compare
    // version as not newer. A piece that is not a number throws std::invalid_argument.
    static bool IsUpgradeVersion(const std::string& installVersion, const std::string& compareVersion);
    static long long VersionValue(const std::string& version);
};
