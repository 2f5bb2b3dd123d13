// The bot's choice between the quick buy and a higher dish from the shop.
#include "game/features/shop/ShopSkill.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

TEST(ShopSkillChoice, AHigherDishIsBoughtOnlyWhenItCostsLessThanTheQuickBuysItIsWorth) {
    auto price = [](double n) {
        BigNumber b;
        b.SetNumber(n);
        return b;
    };
    // Quick buy: level 3 at 100. Level 4 is worth two of them, level 5 four.
    struct Case {
        const char* name;
        double level4, level5, coins;
        int locked;  // first locked level
        int expected;
    };
    const Case cases[] = {
        {"dearer per dish: quick buy", 250, 500, 1e6, 41, 0},
        {"level 4 cheaper per dish", 150, 500, 1e6, 41, 4},
        {"level 5 cheapest per dish", 150, 280, 1e6, 41, 5},
        {"level 5 beyond the coins", 150, 280, 200, 41, 4},
        {"level 5 locked", 150, 280, 1e6, 5, 4},
    };
    for (const Case& c : cases) {
        const int level = ShopSkill::BetterShopLevel(3, price(100), price(c.coins), 5, [&](int l) -> std::optional<BigNumber> {
            if (l >= c.locked) return std::nullopt;
            return price(l == 4 ? c.level4 : c.level5);
        });
        EXPECT_EQ(level, c.expected) << c.name;
    }
}

}  // namespace
