/*
 * Packs a dotted version into one integer, so that two versions can be ordered by a plain integer
 * comparison.
 */
#include "game/core/utils/VersionUtils.h"

#include "engine/core/IntegerRead.h"

#include <stdexcept>
#include <vector>

long long VersionUtils::VersionValue(const std::string& version) {
    std::vector<long long> pieces;
    std::size_t start = 0;
    while (true) {
        std::size_t dot = version.find('.', start);
        std::string piece = version.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        std::string why;
        const auto value = engine::IntegerFromText<long long>(piece, &why, engine::IntegerText::Exact);
        if (!value) throw std::invalid_argument("version piece '" + piece + "' in '" + version + "': " + why);
        pieces.push_back(*value);
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    long long total = 0, weight = 1;
    // Runs from the last piece, whose weight is 1: "1.2.3" adds 3, then 200, then 10000.
    for (auto it = pieces.rbegin(); it != pieces.rend(); ++it) {
        // A saved version is read back from the store: one too big for 64 bits is unreadable, not
        // an overflow.
        long long term = 0;
        // A weight of 0 would turn the piece into 0 and drop it silently, so a nonzero piece there
        // is refused.
        if ((*it != 0 && weight == 0) || __builtin_mul_overflow(*it, weight, &term) || __builtin_add_overflow(total, term, &total)) {
            throw std::invalid_argument("version too large: '" + version + "'");
        }
        // 100^9 still fits in 64 bits and 100^10 does not, so the eleventh piece from the end
        // meets weight 0, which then stays 0.
        if (__builtin_mul_overflow(weight, 100LL, &weight)) weight = 0;  // only zeros may follow
    }
    return total;
}

bool VersionUtils::IsUpgradeVersion(const std::string& installVersion, const std::string& compareVersion) {
    // Tested first, so two empty versions give true.
    if (installVersion.empty()) return true;
    if (compareVersion.empty()) return false;
    return VersionValue(installVersion) < VersionValue(compareVersion);
}
