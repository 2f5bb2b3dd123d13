#pragma once
// The rules of the quick-buy button: which dish level it buys (the best value among the levels
// the FoodBuy row of the highest dish level allows), whether the player can pay, and the buy.
// A player with nothing that earns (no dish on the board, no box waiting) and too few coins for
// that level would be stuck for ever: quick buy then offers the highest level the coins cover.
#include "game/config/tables/FoodBuyCSVAutoModel.h"
#include "game/core/types/BigNumber.h"

#include <functional>
#include <vector>

class QuickBuyHandler {
public:
    // What a quick buy did.
    enum class QuickBuyResult { Bought, NoEmptyPlate, NotEnoughMoney };

    QuickBuyHandler();

    // The level a tap buys: the chosen level, or the way out of a stuck game (see above).
    int CurrentQuickBuyLevel() const;
    // Recomputes the level from the highest dish level made so far and today's prices.
    void UpdateQuickBuyLevel();
    // Balance >= price of the current level.
    bool IsQuickBuyMoneyEnough();
    BigNumber GetFoodPrice(int level) const;
    bool HasEmptyPos() const;
    // Buys the current level straight onto a free plate (no box) and recomputes the level.
    QuickBuyResult QuickBuy();

    // The choice itself: from canBuyLevel down to lowLevel, a lower level wins when its price,
    // weighted by 1.05^2, 1.05^4, 1.05^8, ... (by distance from the top), is at most the best so
    // far; ties go to the lower level.
    static int ChooseQuickBuyLevel(int canBuyLevel, int lowLevel, const std::function<BigNumber(int level)>& price);

private:
    // No dish earns on the board and no box is on its way.
    static bool NothingEarns();

    std::vector<FoodBuyCSVAutoModel> quickBuyBaseModels;
    int currentQuickBuyLevel = 1;
};
