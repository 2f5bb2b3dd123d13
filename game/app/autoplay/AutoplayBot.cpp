#include "game/app/autoplay/AutoplayBot.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/BoxCollider.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/widgets/UIScrollView.h"
#include "engine/ui/widgets/WidgetBounds.h"
#include "game/app/autoplay/BotHand.h"
#include "game/board/FoodDataManager.h"
#include "game/board/PlateManager.h"
#include "game/config/AutoCsvReaderManager.h"
#include "game/config/CsvLoadError.h"
#include "game/economy/MoneyDataManager.h"
#include "game/features/balloon/BallonItem.h"
#include "game/features/board/MainTag.h"
#include "game/features/board/Plate.h"
#include "game/features/board/PlatesViewManager.h"
#include "game/features/board/QuickBuyBtn.h"
#include "game/features/board/StaticFood.h"
#include "game/features/checkin/BonusBtn.h"
#include "game/features/checkin/CheckInView.h"
#include "game/features/checkin/OnlineHelper.h"
#include "game/features/invest/InvestItem.h"
#include "game/features/invest/InvestView.h"
#include "game/features/milestones/MilestoneItemView.h"
#include "game/features/milestones/MilestoneView.h"
#include "game/features/shop/ShopBtn.h"
#include "game/features/shop/ShopItem.h"
#include "game/features/shop/ShopItemInfoModel.h"
#include "game/features/shop/ShopView.h"
#include "game/features/tasks/TaskBtn.h"
#include "game/features/tasks/TaskItem.h"
#include "game/features/tasks/TaskView.h"
#include "game/features/turntable/SpinBtn.h"
#include "game/features/turntable/TurnTableView.h"
#include "game/features/unlock/UnlockByLevelBtn.h"
#include "game/persistence/LocalPrefsManager.h"
#include "game/progress/MilestoneManager.h"
#include "game/registry/InstanceManager.h"
#include "game/rewards/InvestCountdown.h"
#include "game/ui/base/UIWindowBase.h"
#include "game/ui/manager/UICenterMasterManager.h"
#include "game/ui/manager/UIResourceDefine.h"

#include <algorithm>
#include <cmath>
#include <array>
#include <string>
#include <vector>

using engine::GameObject;
using engine::Vector3;

namespace {

// Windows that are not dialogs to answer: the screens themselves, toasts that close on their
// own, and overlays that go away when their work is done.
constexpr std::array<WindowID, 7> kNotDialogs = {WindowID::Loading,       WindowID::MainView,   WindowID::HintView,
                                                 WindowID::CurrencyAnimView, WindowID::NetLoadingView,
                                                 WindowID::WaitingView,   WindowID::GuideView};
// The buttons that answer a dialog, in order of preference.
constexpr std::array<const char*, 4> kDialogButtons = {"ClaimBtn", "CloseBtn", "ConfirmBtn", "OkBtn"};
// The buttons that accept a dialog's video offer (claim with a video, double for a video).
constexpr std::array<const char*, 2> kVideoButtons = {"VideoBtn", "DoubleBtn"};

bool IsDialog(WindowID id) { return std::find(kNotDialogs.begin(), kNotDialogs.end(), id) == kNotDialogs.end(); }

FoodDataManager* Food() {
    return InstanceManager::HasInstance() ? InstanceManager::Instance().FoodDataManager() : nullptr;
}

UICenterMasterManager* Windows() {
    return UICenterMasterManager::HasInstance() ? &UICenterMasterManager::Instance() : nullptr;
}

GameObject* FindTagged(GameObject& root, const std::string& tag) {
    if (root.tag == tag && root.activeInHierarchy()) return &root;
    for (const auto& child : root.children()) {
        if (GameObject* found = FindTagged(*child, tag)) return found;
    }
    return nullptr;
}

GameObject* FindActiveNamed(GameObject& root, const std::string& name) {
    if (root.name == name && root.activeInHierarchy()) return &root;
    for (const auto& child : root.children()) {
        if (GameObject* found = FindActiveNamed(*child, name)) return found;
    }
    return nullptr;
}

// A point that reaches `object` (it or one of its colliders lies on top there), if any.
std::optional<Vector3> TouchPoint(GameObject& object) {
    const Vector3 centre = BotHand::PointOf(object);
    if (BotHand::Reaches(object, centre)) return centre;
    for (const auto& child : object.children()) {
        if (!child->activeInHierarchy()) continue;
        if (auto point = TouchPoint(*child); point && BotHand::Reaches(object, *point)) return point;
    }
    return std::nullopt;
}

}  // namespace

AutoplayBot& AutoplayBot::Create() {
    GameObject& object = GameObject::Create("Autoplay");
    GameObject::DontDestroyOnLoad(object);
    return object.AddComponent<AutoplayBot>();
}

AutoplayBot* AutoplayBot::Current() { return current_.get(); }

namespace {

AutoplayBot::Choices& ChoicesStore() {
    static AutoplayBot::Choices choices;
    return choices;
}

}  // namespace

void AutoplayBot::SetChoices(Choices choices) { ChoicesStore() = std::move(choices); }

const AutoplayBot::Choices& AutoplayBot::choices() { return ChoicesStore(); }

void AutoplayBot::Start() {
    current_ = this;
    lastClaimVisit_ = engine::Time::time();
    StartRoutine(Play());
}

void AutoplayBot::OnDestroy() {
    if (current_.get() == this) current_.reset();
}

engine::Routine AutoplayBot::Play() {
    while (true) {
        co_await engine::WaitForSeconds{ActionInterval};
        if (engine::UIEventSystem::pressedObject()) continue;  // someone else's finger is down
        co_await Act();
    }
}

engine::Routine AutoplayBot::Act() {
    UICenterMasterManager* windows = Windows();
    FoodDataManager* food = Food();
    if (!windows || !food) co_return;

    // A dialog first: nothing behind it can be touched.
    if (UIWindowBase* dialog = TopDialog()) {
        if (seenDialog_.get() != dialog) {
            seenDialog_ = dialog;
            seenDialogSince_ = engine::Time::time();
            watchOffer_ = choices().watchVideo && choices().watchVideo();
            co_return;
        }
        if (engine::Time::time() - seenDialogSince_ < DialogReadSeconds) co_return;
        // One answer per dialog: a closing dialog is left to close rather than tapped again.
        if (answeredDialog_.get() == dialog && engine::Time::time() - answeredAt_ < DialogAnswerPatience) co_return;
        std::optional<Vector3> worked;
        if (auto* wheel = dialog->gameObject().GetComponent<TurnTableView>(); wheel && wheel->IsSpinning()) co_return;
        if (dialog->ID() == WindowID::TurnTableView) {
            worked = WheelPoint(*dialog);
        } else if (dialog->ID() == WindowID::InvestView) {
            worked = InvestPoint(*dialog);
        }
        if (worked) {
            answeredDialog_.reset();
            co_await BotHand::Tap(*worked);
            co_return;
        }
        // The feature windows first get their work done: claims, a purchase.
        if (auto gesture = ActInFeatureWindow(*dialog)) {
            // One gesture per branch: a routine awaited straight from its call.
            const Gesture g = *gesture;
            if (g.to) co_await BotHand::Drag(g.from, *g.to);
            else co_await BotHand::Tap(g.from);
            co_return;
        }
        if (watchOffer_) {
            if (auto point = VideoButtonPoint(*dialog)) {
                watchOffer_ = false;
                ++tally_.videoTaps;
                answeredDialog_ = dialog;
                answeredAt_ = engine::Time::time();
                co_await BotHand::Tap(*point);
                co_return;
            }
        }
        if (auto point = DialogButtonPoint(*dialog)) {
            ++tally_.dialogTaps;
            answeredDialog_ = dialog;
            answeredAt_ = engine::Time::time();
            co_await BotHand::Tap(*point);
            co_return;
        }
        // No answer button: board touches still reach the board if the dialog lets them.
    }
    UIWindowBase* mainView = windows->ShownWindow(WindowID::MainView);
    if (!mainView || !mainView->gameObject().activeInHierarchy()) co_return;

    // Coin and cash pieces, then delivery boxes: each tap adds to what the board can use.
    const double now = engine::Time::time();
    for (int pos = 0; pos < PlateManager::TotalPlatesNum; ++pos) {
        Plate* plate = PlateAt(pos);
        const OwnedFoodModel* piece = food->GetFoodInPlateInfo(pos);
        if (!plate || !piece) continue;
        if (plate->HasBoxWaiting()) {
            if (!plate->_Box || !plate->_Box->activeInHierarchy() || (lastBoxTap_[pos] > 0 && now - lastBoxTap_[pos] < 1.5)) continue;
            if (auto point = TouchPoint(*plate->_Box)) {
                lastBoxTap_[pos] = now;
                ++tally_.boxTaps;
                co_await BotHand::Tap(*point);
                co_return;
            }
            continue;
        }
        // A piece whose dialog could only be closed (it wants a video) is tried again much later.
        if (piece->Type != FoodType::Food && (lastPieceTap_[pos] <= 0 || now - lastPieceTap_[pos] >= PieceRetrySeconds)) {
            if (auto point = TouchPoint(plate->gameObject())) {
                lastPieceTap_[pos] = now;
                ++tally_.pieceTaps;
                co_await BotHand::Tap(*point);
                co_return;
            }
        }
    }

    // Balloons, the wheel and the investments, when one is due.
    if (auto point = TimedRewardPoint(mainView->gameObject())) {
        co_await BotHand::Tap(*point);
        co_return;
    }
    // Claims interrupt the board now and then, also while there is always something to merge or buy.
    if (auto gesture = choices().claims ? OpenClaims(*mainView, ClaimInterval) : std::nullopt) {
        const Vector3 at = gesture->from;
        co_await BotHand::Tap(at);
        co_return;
    }

    // The first merge the hand can make (a guide may leave only some dishes within reach).
    for (const auto& [fromPos, ontoPos] : MergeCandidates()) {
        GameObject& from = PlateAt(fromPos)->_StaticFood->_FoodSprite->gameObject();
        GameObject& onto = PlateAt(ontoPos)->_StaticFood->_FoodSprite->gameObject();
        const Vector3 start = BotHand::PointOf(from), end = BotHand::PointOf(onto);
        if (!BotHand::Reaches(from, start) || !BotHand::Reaches(onto, end)) continue;
        ++tally_.mergeDrags;
        co_await BotHand::Drag(start, end);
        co_return;
    }

    // A shop buy that beats the quick buy.
    if (auto gesture = OpenShop(*mainView)) {
        const Vector3 at = gesture->from;
        co_await BotHand::Tap(at);
        co_return;
    }

    // The button's own handler knows the level a tap buys now.
    GameObject* button = FindActiveNamed(mainView->gameObject(), "QuickBuyBtn");
    QuickBuyBtn* quickBuyBtn = button ? button->GetComponent<QuickBuyBtn>() : nullptr;
    QuickBuyHandler* quickBuy = quickBuyBtn ? quickBuyBtn->quickBuyHandler() : nullptr;
    if (!quickBuy) co_return;
    const bool canPay = quickBuy->IsQuickBuyMoneyEnough();
    if (canPay && InstanceManager::Instance().PlateManager()->HasEmptyPos()) {
        if (auto point = TouchPoint(*button)) {
            ++tally_.quickBuyTaps;
            co_await BotHand::Tap(*point);
        }
        co_return;
    }

    // A full board with nothing to merge: make room, but only when the room can be used at once.
    if (canPay && !InstanceManager::Instance().PlateManager()->HasEmptyPos() && !BoardBusy()) {
        GameObject* trash = FindTagged(mainView->gameObject(), MainTag::Trash);
        if (!trash || !BotHand::Reaches(*trash, BotHand::PointOf(*trash))) co_return;
        const int cheapest = FindCheapestDish(quickBuy->CurrentQuickBuyLevel());
        if (cheapest < 0) co_return;
        GameObject& dish = PlateAt(cheapest)->_StaticFood->_FoodSprite->gameObject();
        const Vector3 start = BotHand::PointOf(dish);
        if (BotHand::Reaches(dish, start)) {
            ++tally_.trashDrags;
            co_await BotHand::Drag(start, BotHand::PointOf(*trash));
        }
        co_return;
    }

    // Nothing to do on the board: claims waiting behind the task and milestone buttons.
    if (auto gesture = choices().claims ? OpenClaims(*mainView, IdleVisitGap) : std::nullopt) {
        const Vector3 at = gesture->from;
        co_await BotHand::Tap(at);
    }
}

UIWindowBase* AutoplayBot::TopDialog() const {
    UICenterMasterManager* windows = Windows();
    if (!windows) return nullptr;
    UIWindowBase* top = nullptr;
    for (const auto& [id, path] : UIResourceDefine::windowPrefabPath()) {
        if (!IsDialog(id)) continue;
        UIWindowBase* window = windows->ShownWindow(id);
        if (!window || !window->gameObject().activeInHierarchy()) continue;
        if (!top || window->MinDepth() > top->MinDepth()) top = window;
    }
    return top;
}

std::optional<Vector3> AutoplayBot::DialogButtonPoint(UIWindowBase& window) const {
    for (const char* name : kDialogButtons) {
        GameObject* button = FindActiveNamed(window.gameObject(), name);
        if (!button) continue;
        if (auto point = TouchPoint(*button)) return point;
    }
    return std::nullopt;
}

std::optional<Vector3> AutoplayBot::VideoButtonPoint(UIWindowBase& window) const {
    for (const char* name : kVideoButtons) {
        GameObject* button = FindActiveNamed(window.gameObject(), name);
        if (!button) continue;
        if (auto point = TouchPoint(*button)) return point;
    }
    return std::nullopt;
}

std::optional<Vector3> AutoplayBot::TimedRewardPoint(GameObject& mainView) {
    const double now = engine::Time::time();
    GameObject* area = FindActiveNamed(mainView, "BallonArea");
    BallonItem* balloon = area ? area->GetComponent<BallonItem>() : nullptr;
    // A balloon that pays only for a video can only be closed by a bot that watches no videos:
    // it is tried again much later, in case a video can be had by then.
    const bool videoBalloon = !choices().watchVideo && balloon && balloon->CurrentReward() &&
                              balloon->CurrentReward()->WatchVideoClaim;
    const double balloonRetry = videoBalloon ? VideoBalloonRetrySeconds : PieceRetrySeconds;
    if (balloon && balloon->IsShown() && now - lastBalloonTap_ >= balloonRetry) {
        if (auto point = TouchPoint(*balloon->Ballon())) {
            lastBalloonTap_ = now;
            ++tally_.balloonTaps;
            return point;
        }
    }
    auto unlocked = [&mainView](const char* name) -> GameObject* {
        GameObject* button = FindActiveNamed(mainView, name);
        auto* feature = button ? button->GetComponent<UnlockByLevelBtn>() : nullptr;
        return feature && feature->IsUnlocked() ? button : nullptr;
    };
    if (GameObject* spin = choices().spins ? unlocked("SpinBtn") : nullptr; spin && now - lastWheelVisit_ >= FeatureVisitSeconds) {
        if (auto point = TouchPoint(*spin)) {
            lastWheelVisit_ = now;
            return point;
        }
    }
    // The daily check-in and the online rewards, while the button's red point says one waits.
    GameObject* bonus = choices().claims ? FindActiveNamed(mainView, "BonusBtn") : nullptr;
    auto* bonusBtn = bonus ? bonus->GetComponent<BonusBtn>() : nullptr;
    if (bonusBtn && bonusBtn->IsRedPointShown() && now - lastBonusVisit_ >= FeatureVisitSeconds) {
        if (auto point = TouchPoint(*bonus)) {
            lastBonusVisit_ = now;
            return point;
        }
    }
    // Only when there is something to do there: nothing runs, or a finished one waits.
    const bool investDue = OnlineHelper::HasInstance() &&
                           (!OnlineHelper::Instance().UnderInvestModel() || OnlineHelper::Instance().IsInvestDoneWaiting());
    if (GameObject* invest = choices().invests ? unlocked("InvestBtn") : nullptr; invest && investDue && now - lastInvestVisit_ >= FeatureVisitSeconds) {
        if (auto point = TouchPoint(*invest)) {
            lastInvestVisit_ = now;
            return point;
        }
    }
    return std::nullopt;
}

std::optional<Vector3> AutoplayBot::WheelPoint(UIWindowBase& window) {
    auto* wheel = window.gameObject().GetComponent<TurnTableView>();
    if (!wheel) return std::nullopt;
    const TurnTableHandler* handler = wheel->Handler();
    // Plain spins, and video spins when this visit's answer to the offer is yes.
    const bool video = handler && handler->IsVideo();
    if (handler && handler->LeftTimes() > 0 && handler->CanPick() && (!video || watchOffer_)) {
        GameObject* button = FindActiveNamed(window.gameObject(), video ? TurnTableView::VIDEO_BUTTON : TurnTableView::NORMAL_BUTTON);
        if (video) watchOffer_ = false;
        if (auto point = button ? TouchPoint(*button) : std::nullopt) {
            ++tally_.wheelSpins;
            return point;
        }
    }
    return std::nullopt;  // answered like any dialog: closed
}

std::optional<Vector3> AutoplayBot::InvestPoint(UIWindowBase& window) {
    auto* view = window.gameObject().GetComponent<InvestView>();
    if (!view) return std::nullopt;
    for (InvestItem* item : view->Items()) {
        if (item->State() != InvestState::SelfInvestDone) continue;
        GameObject* claim = item->gameObject().FindInChildren("ClaimBtn");
        if (auto point = claim && claim->activeInHierarchy() ? TouchPoint(*claim) : std::nullopt) {
            ++tally_.investClaims;
            return point;
        }
    }
    // While nothing runs: when this visit's answer to a video is yes, the first business that
    // starts with one (they pay tokens, and more), else the first that starts without.
    if (watchOffer_ && InvestCountdown::VideoChancesLeft() > 0) {
        for (InvestItem* item : view->Items()) {
            if (item->State() != InvestState::Null || item->Row().InvestActivateType() != InvestActivateType::Video) continue;
            GameObject* start = item->gameObject().FindInChildren("VideoBtn");
            if (auto point = start && start->activeInHierarchy() ? TouchPoint(*start) : std::nullopt) {
                watchOffer_ = false;
                ++tally_.investStarts;
                ++tally_.videoTaps;
                return point;
            }
        }
    }
    for (InvestItem* item : view->Items()) {
        if (item->State() != InvestState::Null || item->Row().InvestActivateType() != InvestActivateType::Directly) continue;
        GameObject* start = item->gameObject().FindInChildren("InvestBtn");
        if (auto point = start && start->activeInHierarchy() ? TouchPoint(*start) : std::nullopt) {
            ++tally_.investStarts;
            return point;
        }
    }
    return std::nullopt;  // answered like any dialog: closed
}

Plate* AutoplayBot::PlateAt(int pos) const {
    // The board is looked up once per main view, not for every plate of every decision.
    PlatesViewManager* plates = board_.get();
    if (!plates) {
        GameObject* board = GameObject::Find("Board");
        plates = board ? board->GetComponent<PlatesViewManager>() : nullptr;
        board_ = engine::WeakRef<PlatesViewManager>(plates);
    }
    GameObject* object = plates ? plates->PlateAt(pos) : nullptr;
    return object ? object->GetComponent<Plate>() : nullptr;
}

bool AutoplayBot::DishReady(int pos) const {
    const OwnedFoodModel* piece = Food()->GetFoodInPlateInfo(pos);
    Plate* plate = PlateAt(pos);
    if (!piece || piece->Type != FoodType::Food || !plate || plate->HasBoxWaiting()) return false;
    StaticFood* dish = plate->_StaticFood;
    if (!dish || !dish->IsShown() || !dish->_FoodSprite || dish->CurrentLevel() != piece->FoodLevel) return false;
    if (!plate->_LevelInfo || !plate->_LevelInfo->activeSelf()) return false;  // hidden while merging
    GameObject& sprite = dish->_FoodSprite->gameObject();
    if (!sprite.activeInHierarchy()) return false;
    const engine::Transform& t = sprite.transform();
    if (t.localPosition != Vector3{} || t.localScale != Vector3::One()) return false;  // flying or lifted
    auto* collider = sprite.GetComponent<engine::BoxCollider>();
    return collider && collider->enabled;
}

bool AutoplayBot::BoardBusy() const {
    for (int pos = 0; pos < PlateManager::TotalPlatesNum; ++pos) {
        const OwnedFoodModel* piece = Food()->GetFoodInPlateInfo(pos);
        if (piece && piece->Type == FoodType::Food && !DishReady(pos)) return true;
    }
    return false;
}

std::vector<std::pair<int, int>> AutoplayBot::MergeCandidates() const {
    // Pairs of equal dishes below the top level, both ways round, the highest level first: it
    // climbs the fastest.
    const int top = Food()->FoodLevelCount();
    std::vector<std::pair<int, int>> pairs;
    std::vector<int> ready;
    for (int pos = 0; pos < PlateManager::TotalPlatesNum; ++pos) {
        if (DishReady(pos) && Food()->GetFoodInPlateInfo(pos)->FoodLevel < top) ready.push_back(pos);
    }
    auto level = [](int pos) { return Food()->GetFoodInPlateInfo(pos)->FoodLevel; };
    for (int a : ready) {
        for (int b : ready) {
            if (a != b && level(a) == level(b)) pairs.emplace_back(a, b);
        }
    }
    std::stable_sort(pairs.begin(), pairs.end(), [&](const auto& x, const auto& y) { return level(x.first) > level(y.first); });
    return pairs;
}

int AutoplayBot::FindCheapestDish(int keepLevel) const {
    int cheapest = -1;
    bool cheapestKept = false;
    BigNumber cheapestPrice;
    for (int pos = 0; pos < PlateManager::TotalPlatesNum; ++pos) {
        if (!DishReady(pos)) continue;
        const int level = Food()->GetFoodInPlateInfo(pos)->FoodLevel;
        const bool kept = level == keepLevel;
        BigNumber price = Food()->GetFoodPrice(level);
        // A kept dish is chosen only when every dish is of that level.
        const bool better = cheapest < 0 || (cheapestKept && !kept) || (cheapestKept == kept && cheapestPrice.IsBiggerThan(price));
        if (better) {
            cheapestKept = kept;
            cheapest = pos;
            cheapestPrice = price;
        }
    }
    return cheapest;
}


int AutoplayBot::BetterShopLevel(int quickLevel, const BigNumber& quickPrice, const BigNumber& coins, int topLevel,
                                 const std::function<std::optional<BigNumber>(int)>& price) {
    int best = 0;
    double bestRatio = 1;
    for (int level = quickLevel + 1; level <= topLevel; ++level) {
        std::optional<BigNumber> cost = price(level);
        if (!cost) break;  // locked from here on
        if (!BigNumber(coins).IsBiggerThan(*cost)) continue;
        // Price per quick-buy dish the higher dish is worth.
        const double ratio = BigNumber(*cost).Divide(quickPrice) / std::pow(2.0, level - quickLevel);
        if (ratio < bestRatio) {
            bestRatio = ratio;
            best = level;
        }
    }
    return best;
}

int AutoplayBot::ShopLevelToBuy() const {
    InstanceManager& registry = InstanceManager::Instance();
    if (!registry.PlateManager()->HasEmptyPos()) return 0;
    const QuickBuyHandler quickBuy;
    const int quickLevel = quickBuy.CurrentQuickBuyLevel();
    std::vector<FoodBuyCSVAutoModel> rows;
    try {
        rows = AutoCsvReaderManager::Instance().FoodBuyCSVAutoModelList();
    } catch (const CsvLoadError&) {
        return 0;
    }
    const std::size_t at = static_cast<std::size_t>(std::max(LocalPrefsManager::Instance().MaxFoodLevel(), 1) - 1);
    const int canBuy = at < rows.size() ? rows[at].can_buy_food_level : 0;
    FoodDataManager* food = registry.FoodDataManager();
    return BetterShopLevel(quickLevel, quickBuy.GetFoodPrice(quickLevel), registry.MoneyDataManager()->CurrentMoney(),
                           static_cast<int>(rows.size()), [&](int level) -> std::optional<BigNumber> {
                               if (level > canBuy) return std::nullopt;
                               return food->GetFoodPrice(level);
                           });
}

std::optional<AutoplayBot::Gesture> AutoplayBot::TapFeatureButton(UIWindowBase& mainView, const char* name, double gap, double& lastVisit) {
    // A window that had nothing to do is not opened again at once.
    if (engine::Time::time() - lastVisit < gap) return std::nullopt;
    GameObject* button = FindActiveNamed(mainView.gameObject(), name);
    if (!button) return std::nullopt;
    auto point = TouchPoint(*button);
    if (!point) return std::nullopt;
    lastVisit = engine::Time::time();
    return Gesture{*point, std::nullopt};
}

std::optional<AutoplayBot::Gesture> AutoplayBot::OpenClaims(UIWindowBase& mainView, double gap) {
    auto tapButton = [&](const char* name) { return TapFeatureButton(mainView, name, gap, lastClaimVisit_); };
    GameObject* taskButton = FindActiveNamed(mainView.gameObject(), "TaskBtn");
    auto* tasks = taskButton ? taskButton->GetComponent<TaskBtn>() : nullptr;
    const bool taskWaits = tasks && tasks->IsUnlocked() && tasks->IsRedPointShown();
    // The earliest milestone not yet claimed has been reached.
    MilestoneManager* milestones = InstanceManager::Instance().MilestoneManager();
    std::vector<MilestoneCSVAutoModel> rows;
    try {
        rows = AutoCsvReaderManager::Instance().MilestoneCSVAutoModelList();
    } catch (const CsvLoadError&) {
    }
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.food_level < b.food_level; });
    const int next = milestones ? milestones->CurrentReceiveCount() : static_cast<int>(rows.size());
    const bool milestoneWaits =
        next < static_cast<int>(rows.size()) &&
        milestones->GetMilestoneItemStatus(rows[static_cast<std::size_t>(next)], next) == MilestoneItemStatus::WaitReceive;
    // Both waiting: the one not visited last, so that a long run of challenges that keep
    // completing does not keep the milestones waiting.
    const bool milestoneFirst = milestoneWaits && (!taskWaits || lastClaimWasTasks_);
    if (milestoneFirst) {
        if (auto gesture = tapButton("MilestonBtn")) {
            lastClaimWasTasks_ = false;
            return gesture;
        }
    }
    if (taskWaits) {
        if (auto gesture = tapButton("TaskBtn")) {
            lastClaimWasTasks_ = true;
            return gesture;
        }
    }
    if (milestoneWaits && !milestoneFirst) {
        if (auto gesture = tapButton("MilestonBtn")) {
            lastClaimWasTasks_ = false;
            return gesture;
        }
    }
    return std::nullopt;
}

std::optional<AutoplayBot::Gesture> AutoplayBot::OpenShop(UIWindowBase& mainView) {
    GameObject* shopButton = FindActiveNamed(mainView.gameObject(), "ShopBtn");
    auto* shop = shopButton ? shopButton->GetComponent<ShopBtn>() : nullptr;
    if (shop && shop->IsUnlocked()) {
        if (const int level = ShopLevelToBuy()) {
            if (auto gesture = TapFeatureButton(mainView, "ShopBtn", IdleVisitGap, lastShopVisit_)) {
                shopTarget_ = level;
                scrolls_ = 0;
                return gesture;
            }
        }
    }
    return std::nullopt;
}

std::optional<AutoplayBot::Gesture> AutoplayBot::ActInFeatureWindow(UIWindowBase& window) {
    switch (window.ID()) {
        case WindowID::TaskView: return ActInTaskView(window);
        case WindowID::MilestoneView: return ActInMilestoneView(window);
        case WindowID::ShopView: return ActInShopView(window);
        case WindowID::CheckInView: return ActInCheckInView(window);
        default: return std::nullopt;
    }
}

namespace {

// The middle of what `scroll` shows, where a drag moves its rows. The list's own object moves
// with its content, so its position walks off the screen as the list scrolls; the clip
// rectangle stays put.
std::optional<Vector3> ScrollCentre(GameObject* scroll) {
    if (!scroll || !scroll->activeInHierarchy()) return std::nullopt;
    auto* list = scroll->GetComponent<engine::UIScrollView>();
    const engine::WidgetBounds view = list ? list->viewRect() : engine::WidgetBounds{};
    if (!view.valid) return BotHand::PointOf(*scroll);
    return engine::LocalToWorldPoint(scroll->transform(), view.center());
}

}  // namespace

std::optional<AutoplayBot::Gesture> AutoplayBot::ActInTaskView(UIWindowBase& window) {
    auto* view = dynamic_cast<TaskView*>(&window);
    if (!view || !window.gameObject().activeInHierarchy()) return std::nullopt;
    const bool daily = view->IsDailyTabSelected();
    GameObject* grid = view->FindObject(daily ? TaskView::DAILY_GRID : TaskView::ACHIEVEMENT_GRID);
    bool hidden = false;
    if (grid) {
        for (const auto& row : grid->children()) {
            if (row->isDestroyed()) continue;
            GameObject* receive = row->FindInChildren(TaskItemBase::RECEIVE_BTN);
            if (!receive || !receive->activeInHierarchy()) continue;
            if (auto point = TouchPoint(*receive)) {
                ++tally_.taskClaims;
                return Gesture{*point, std::nullopt};
            }
            hidden = true;
        }
    }
    if (hidden && scrolls_ < 6) {
        if (auto centre = ScrollCentre(view->FindObject(daily ? "DailyScrollView" : "AchievementScrollView"))) {
            ++scrolls_;
            return Gesture{*centre + Vector3{-300, -250, 0}, *centre + Vector3{-300, 250, 0}};
        }
    }
    scrolls_ = 0;
    // The other tab has something to claim.
    GameObject* otherPoint = view->FindObject(daily ? TaskView::ACHIEVEMENT_RED_POINT : TaskView::DAILY_RED_POINT);
    if (otherPoint && otherPoint->activeInHierarchy()) {
        if (GameObject* tab = view->FindObject(daily ? TaskView::ACHIEVEMENT_TAB : TaskView::DAILY_TAB)) {
            if (auto point = TouchPoint(*tab)) return Gesture{*point, std::nullopt};
        }
    }
    return std::nullopt;
}

std::optional<AutoplayBot::Gesture> AutoplayBot::ActInMilestoneView(UIWindowBase& window) {
    auto* view = dynamic_cast<MilestoneView*>(&window);
    MilestoneManager* milestones = InstanceManager::Instance().MilestoneManager();
    if (!view || !milestones || !window.gameObject().activeInHierarchy()) return std::nullopt;
    // Claims go in level order: only the earliest claimable row takes one.
    MilestoneItemView* item = view->Item(milestones->CurrentReceiveCount());
    if (!item || item->Status() != MilestoneItemStatus::WaitReceive) return std::nullopt;
    GameObject* receive = item->gameObject().FindInChildren(MilestoneItemView::RECEIVE_BTN);
    if (!receive || !receive->activeInHierarchy()) return std::nullopt;
    auto point = TouchPoint(*receive);
    if (!point) return std::nullopt;
    ++tally_.milestoneClaims;
    return Gesture{*point, std::nullopt};
}

std::optional<AutoplayBot::Gesture> AutoplayBot::ActInCheckInView(UIWindowBase& window) {
    if (!OnlineHelper::HasInstance() || !window.gameObject().activeInHierarchy()) return std::nullopt;
    const OnlineHelper& helper = OnlineHelper::Instance();
    // The claim button stays on screen, greyed, once today's check-in is taken: with nothing
    // left the window is closed, not tapped again.
    const char* name = helper.IsCheckInEnable()                 ? CheckInView::CLAIM_BUTTON
                       : !helper.OnlineCanReceiveList().empty() ? CheckInView::ONLINE_CLAIM_BUTTON
                                                                : CheckInView::CLOSE_BUTTON;
    GameObject* button = FindActiveNamed(window.gameObject(), name);
    auto point = button ? TouchPoint(*button) : std::nullopt;
    if (!point) return std::nullopt;
    if (name != CheckInView::CLOSE_BUTTON) ++tally_.checkInClaims;
    return Gesture{*point, std::nullopt};
}

std::optional<AutoplayBot::Gesture> AutoplayBot::ActInShopView(UIWindowBase& window) {
    auto* view = dynamic_cast<ShopView*>(&window);
    if (!view || shopTarget_ == 0 || !window.gameObject().activeInHierarchy()) return std::nullopt;
    GameObject* grid = view->FindObject(ShopView::GRID);
    if (!grid) return std::nullopt;
    for (const auto& row : grid->children()) {
        if (row->isDestroyed() || row->name != std::to_string(shopTarget_)) continue;
        auto* item = row->GetComponent<ShopItem>();
        GameObject* buy = row->FindInChildren(ShopItem::BUY_BUTTON);
        if (!item || !buy) break;
        if (!item->IsBuyEnabled()) {  // the coins went elsewhere meanwhile
            shopTarget_ = 0;
            return std::nullopt;
        }
        if (auto point = TouchPoint(*buy)) {
            ++tally_.shopBuys;
            shopTarget_ = 0;
            return Gesture{*point, std::nullopt};
        }
        break;
    }
    // Not in view yet: scroll down the list, a couple of rows at a time.
    if (scrolls_ >= 20) {
        // The quick buy gets the board before the shop is tried again.
        shopTarget_ = 0;
        lastShopVisit_ = engine::Time::time();
        return std::nullopt;
    }
    auto centre = ScrollCentre(view->FindObject(ShopView::SCROLL_VIEW));
    if (!centre) return std::nullopt;
    ++scrolls_;
    return Gesture{*centre + Vector3{-300, -200, 0}, *centre + Vector3{-300, 200, 0}};
}
