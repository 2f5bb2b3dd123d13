#include "game/core/utils/VersionUtils.h"

#include <charconv>
#include <stdexcept>
#include <vector>

long long VersionUtils::VersionValue(const std::string& version) {
    std::vector<long long> pieces;
    std::size_t start = 0;
    while (true) {
        std::size_t dot = version.find('.', start);
        std::string piece = version.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        long long value = 0;
        auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
        if (piece.empty() || ec != std::errc() || end != piece.data() + piece.size()) {
            throw std::invalid_argument("version piece is not a number: '" + piece + "' in '" + version + "'");
        }
        pieces.push_back(value);
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    long long total = 0, weight = 1;
    for (auto it = pieces.rbegin(); it != pieces.rend(); ++it) {
        total += *it * weight;
        weight *= 100;
    }
    return total;
}

bool VersionUtils::IsUpgradeVersion(const std::string& installVersion, const std::string& compareVersion) {
    if (installVersion.empty()) return true;
    if (compareVersion.empty()) return false;
    return VersionValue(installVersion) < VersionValue(compareVersion);
}
