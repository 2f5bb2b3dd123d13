/*
 * Turns the state of the board into one bot move per call: a tap on a piece, box or buy button, or
 * a drag that merges or discards a dish. It reads two sources side by side, the food data by plate
 * position and the plate objects on screen, and drags a dish only after DishReady has found that
 * both agree. Merge walks the pairs from MergeCandidates, while Fill buys and turns to
 * FindCheapestDish when money is there but room is not. The tap times and the board reference last
 * from call to call; the rest is read afresh.
 */
#include "game/features/board/BoardSkill.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/BoxCollider.h"
#include "engine/ui/UISprite.h"
#include "game/board/FoodDataManager.h"
#include "game/features/board/MainTag.h"
#include "game/features/board/Plate.h"
#include "game/features/board/PlatesViewManager.h"
#include "game/features/board/QuickBuyBtn.h"
#include "game/features/board/StaticFood.h"
#include "game/features/bot/BotHand.h"
#include "game/features/bot/BotReach.h"
#include "game/registry/InstanceManager.h"
#include "game/ui/base/UIWindowBase.h"

#include <algorithm>

using engine::GameObject;
using engine::Vector3;

namespace {

FoodDataManager* Food() { return InstanceManager::Instance().FoodDataManager(); }

}  // namespace

BotMove BoardSkill::Play(BotStep step, UIWindowBase& mainView, BotContext& bot) {
    switch (step) {
        case BotStep::Collect: return Collect(bot);
        case BotStep::Merge: return Merge(bot);
        case BotStep::Fill: return Fill(mainView, bot);
        // Steps that are not the board's, such as the balloon's TimedReward, end here.
        default: return BotMove::Pass();
    }
}

BotMove BoardSkill::Collect(BotContext& bot) {
    // Coin and cash pieces, then delivery boxes: each tap adds to what the board can use.
    const double now = engine::Time::time();
    // Goes from plate 0 upward and returns at the first tap it can make, so later plates wait for
    // another call.
    for (int pos = 0; pos < PlateManager::TotalPlatesNum; ++pos) {
        Plate* plate = PlateAt(pos);
        const OwnedFoodModel* piece = Food()->GetFoodInPlateInfo(pos);
        if (!plate || !piece) continue;
        // A plate with a waiting box is treated as a box whatever its record holds; the continue
        // below keeps the piece tap away from it.
        if (plate->HasBoxWaiting()) {
            // A box tapped at 10.0 is skipped at 11.4 and free again at 11.5. The test for 0 keeps
            // a box that was never tapped from counting as tapped during the first 1.5 seconds of
            // game time.
            if (!plate->_Box || !plate->_Box->activeInHierarchy() || (lastBoxTap_[pos] > 0 && now - lastBoxTap_[pos] < 1.5)) continue;
            if (auto point = BotReach::TouchPoint(*plate->_Box)) {
                lastBoxTap_[pos] = now;
                ++bot.tally.boxTaps;
                return BotMove::Tap(*point);
            }
            continue;
        }
        // A piece whose dialog could only be closed (it wants a video) is tried again much later.
        if (piece->Type != FoodType::Food && (lastPieceTap_[pos] <= 0 || now - lastPieceTap_[pos] >= BotTiming::PieceRetrySeconds)) {
            if (auto point = BotReach::TouchPoint(plate->gameObject())) {
                // The wait starts only once a touch point was found, so a covered piece is looked
                // at again on the next call.
                lastPieceTap_[pos] = now;
                ++bot.tally.pieceTaps;
                return BotMove::Tap(*point);
            }
        }
    }
    return BotMove::Pass();
}

BotMove BoardSkill::Merge(BotContext& bot) {
    // The first merge the hand can make (a guide may leave only some dishes within reach).
    for (const auto& [fromPos, ontoPos] : MergeCandidates()) {
        // The pointers are followed unchecked because MergeCandidates lists only plates that
        // passed DishReady, which tests each of them. Loosening those tests would make this line
        // follow null.
        GameObject& from = PlateAt(fromPos)->_StaticFood->_FoodSprite->gameObject();
        GameObject& onto = PlateAt(ontoPos)->_StaticFood->_FoodSprite->gameObject();
        const Vector3 start = BotHand::PointOf(from), end = BotHand::PointOf(onto);
        if (!BotHand::Reaches(from, start) || !BotHand::Reaches(onto, end)) continue;
        ++bot.tally.mergeDrags;
        return BotMove::Drag(start, end);
    }
    return BotMove::Pass();
}

BotMove BoardSkill::Fill(UIWindowBase& mainView, BotContext& bot) {
    // The button's own handler knows the level a tap buys now.
    GameObject* button = BotReach::FindActiveNamed(mainView.gameObject(), "QuickBuyBtn");
    QuickBuyBtn* quickBuyBtn = button ? button->GetComponent<QuickBuyBtn>() : nullptr;
    QuickBuyHandler* quickBuy = quickBuyBtn ? quickBuyBtn->quickBuyHandler() : nullptr;
    // Without the button's handler there is no price, money check or level to decide by.
    if (!quickBuy) return BotMove::Hold();
    const bool canPay = quickBuy->IsQuickBuyMoneyEnough();
    const bool hasRoom = InstanceManager::Instance().PlateManager()->HasEmptyPos();
    // Money and room together mean a buy. Money without room goes on to the trash can, and without
    // money the step passes, room or not.
    if (canPay && hasRoom) {
        auto point = BotReach::TouchPoint(*button);
        if (!point) return BotMove::Hold();
        ++bot.tally.quickBuyTaps;
        return BotMove::Tap(*point);
    }
    // A full board with nothing to merge: make room, but only when the room can be used at once.
    if (!canPay || BoardBusy()) return BotMove::Pass();
    GameObject* trash = BotReach::FindTagged(mainView.gameObject(), MainTag::Trash);
    if (!trash || !BotHand::Reaches(*trash, BotHand::PointOf(*trash))) return BotMove::Hold();
    // The level the next buy brings is handed over as the one to spare; -1 comes back when no dish
    // is ready.
    const int cheapest = FindCheapestDish(quickBuy->CurrentQuickBuyLevel());
    if (cheapest < 0) return BotMove::Hold();
    GameObject& dish = PlateAt(cheapest)->_StaticFood->_FoodSprite->gameObject();
    const Vector3 start = BotHand::PointOf(dish);
    if (!BotHand::Reaches(dish, start)) return BotMove::Hold();
    ++bot.tally.trashDrags;
    return BotMove::Drag(start, BotHand::PointOf(*trash));
}

Plate* BoardSkill::PlateAt(int pos) const {
    // The board is looked up once per main view, not for every plate of every decision.
    PlatesViewManager* plates = board_.get();
    // The weak reference reads as null once its board is gone, which leads to a new lookup. A
    // failed lookup stores null, so the next call tries again.
    if (!plates) {
        GameObject* board = GameObject::Find("Board");
        plates = board ? board->GetComponent<PlatesViewManager>() : nullptr;
        board_ = engine::WeakRef<PlatesViewManager>(plates);
    }
    GameObject* object = plates ? plates->PlateAt(pos) : nullptr;
    return object ? object->GetComponent<Plate>() : nullptr;
}

// A true result promises callers a dish record at this position and non-null plate, dish and
// sprite pointers. Merge and Fill depend on that promise.
bool BoardSkill::DishReady(int pos) const {
    const OwnedFoodModel* piece = Food()->GetFoodInPlateInfo(pos);
    Plate* plate = PlateAt(pos);
    if (!piece || piece->Type != FoodType::Food || !plate || plate->HasBoxWaiting()) return false;
    StaticFood* dish = plate->_StaticFood;
    // The record can be ahead of the picture: with level 5 in the data and a level 4 dish still
    // shown, the dish is not ready.
    if (!dish || !dish->IsShown() || !dish->_FoodSprite || dish->CurrentLevel() != piece->FoodLevel) return false;
    if (!plate->_LevelInfo || !plate->_LevelInfo->activeSelf()) return false;  // hidden while merging
    GameObject& sprite = dish->_FoodSprite->gameObject();
    if (!sprite.activeInHierarchy()) return false;
    const engine::Transform& t = sprite.transform();
    if (t.localPosition != Vector3{} || t.localScale != Vector3::One()) return false;  // flying or lifted
    auto* collider = sprite.GetComponent<engine::BoxCollider>();
    // The collider is what a grab takes hold of, so a dish without an enabled one cannot be
    // dragged.
    return collider && collider->enabled;
}

// Coin pieces, cash pieces and empty plates do not make the board busy. A dish still in its box
// does, because DishReady refuses a plate with a waiting box. Fill asks this before trashing, as a
// dish not yet ready may still find a partner.
bool BoardSkill::BoardBusy() const {
    for (int pos = 0; pos < PlateManager::TotalPlatesNum; ++pos) {
        const OwnedFoodModel* piece = Food()->GetFoodInPlateInfo(pos);
        if (piece && piece->Type == FoodType::Food && !DishReady(pos)) return true;
    }
    return false;
}

std::vector<std::pair<int, int>> BoardSkill::MergeCandidates() const {
    // Pairs of equal dishes below the top level, both ways round, the highest level first: it
    // climbs the fastest.
    const int top = Food()->FoodLevelCount();
    std::vector<std::pair<int, int>> pairs;
    std::vector<int> ready;
    for (int pos = 0; pos < PlateManager::TotalPlatesNum; ++pos) {
        // DishReady must come first, since it proves that the record read after it exists. If the
        // count is 30, a level 29 dish is kept and a level 30 dish is left out.
        if (DishReady(pos) && Food()->GetFoodInPlateInfo(pos)->FoodLevel < top) ready.push_back(pos);
    }
    auto level = [](int pos) { return Food()->GetFoodInPlateInfo(pos)->FoodLevel; };
    for (int a : ready) {
        for (int b : ready) {
            // Ready plates 1, 4 and 7 with levels 3, 5 and 3 give the pairs (1, 7) and (7, 1).
            if (a != b && level(a) == level(b)) pairs.emplace_back(a, b);
        }
    }
    // The stable sort keeps plate order within a level. Level 2 on plates 0 and 1 and level 6 on
    // plates 3 and 5 come out as (3, 5), (5, 3), (0, 1), (1, 0).
    std::stable_sort(pairs.begin(), pairs.end(), [&](const auto& x, const auto& y) { return level(x.first) > level(y.first); });
    return pairs;
}

int BoardSkill::FindCheapestDish(int keepLevel) const {
    int cheapest = -1;
    bool cheapestKept = false;
    // Holds no real price until the first ready dish is taken, which happens without a comparison
    // because cheapest is still -1.
    BigNumber cheapestPrice;
    for (int pos = 0; pos < PlateManager::TotalPlatesNum; ++pos) {
        if (!DishReady(pos)) continue;
        const int level = Food()->GetFoodInPlateInfo(pos)->FoodLevel;
        const bool kept = level == keepLevel;
        BigNumber price = Food()->GetFoodPrice(level);
        // A kept dish is chosen only when every dish is of that level.
        const bool better = cheapest < 0 || (cheapestKept && !kept) || (cheapestKept == kept && cheapestPrice.IsBiggerThan(price));
        // With keepLevel 3 and plates 0, 1 and 2 holding levels 3, 4 and 5 at prices 10, 20 and
        // 30, plate 0 is taken first, plate 1 replaces it although it costs more, and plate 2
        // loses to plate 1 on price.
        if (better) {
            cheapestKept = kept;
            cheapest = pos;
            cheapestPrice = price;
        }
    }
    return cheapest;
}
