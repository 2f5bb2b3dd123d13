#pragma once
// Holder of the quick-buy button's states; it has nothing of its own to save.
#include "game/persistence/records/JsonMember.h"

#include <cstdint>

struct QuickBuySaveModel {
    // How the quick-buy button presents itself.
    enum class QuickBuyStatus : std::int32_t {
        // The balance covers the price: normal background, price shown.
        MoneyEnough = 0,
        // Not enough coins: greyed background and progress towards the price.
        MoneyNotEnough = 1,
        // The free quick-buy offer for a rewarded video (its area stays hidden).
        FreeVideo = 2,
    };

    bool operator==(const QuickBuySaveModel&) const = default;
};

inline void to_json(nlohmann::json& j, const QuickBuySaveModel&) { j = nlohmann::json::object(); }

inline void from_json(const nlohmann::json&, QuickBuySaveModel& m) { m = QuickBuySaveModel{}; }
