#pragma once
// The bot on the board: it collects coin and cash pieces, opens delivery boxes, merges equal
// dishes, quick-buys when it can pay, and trashes the cheapest dish when the board is full with
// nothing to merge (sparing a dish the next buy can pair with). Never on a plate whose dish is
// still moving.
#include "engine/core/Lifetime.h"
#include "game/board/PlateManager.h"
#include "game/features/bot/BotSkill.h"

#include <utility>
#include <vector>

class Plate;
class PlatesViewManager;

class BoardSkill : public BotSkill {
public:
    BotMove Play(BotStep step, UIWindowBase& mainView, BotContext& bot) override;

private:
    BotMove Collect(BotContext& bot);
    BotMove Merge(BotContext& bot);
    BotMove Fill(UIWindowBase& mainView, BotContext& bot);

    // Board reading, as a person sees it.
    Plate* PlateAt(int pos) const;
    // A dish that lies still on its plate and can be picked up.
    bool DishReady(int pos) const;
    // Some dish or box on the board is still moving or opening.
    bool BoardBusy() const;
    // (dragged, target) plates of every possible merge, in order of preference.
    std::vector<std::pair<int, int>> MergeCandidates() const;
    // The cheapest dish, passing over dishes of `keepLevel` (what the next quick buy brings, so
    // that the dish bought into the freed plate has a partner) unless nothing else is left.
    int FindCheapestDish(int keepLevel) const;

    mutable engine::WeakRef<PlatesViewManager> board_;
    // Game time of the last tap on each plate's box, and on its coin or cash piece; 0 for never.
    double lastBoxTap_[PlateManager::TotalPlatesNum] = {};
    double lastPieceTap_[PlateManager::TotalPlatesNum] = {};
};
