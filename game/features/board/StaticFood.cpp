/*
 * Draws one dish, pays out its income and runs its drag, flight and merge animations. The plate
 * drives it through the show, hide, merge and move calls, each of which stops running animations
 * first so that two routines do not fight over the sprite. UpdateFoodInfo caches the income of the
 * level, and OnComponentUpdate pays it whenever a cycle has passed. lastGetProfitTime is the
 * payout clock, and a negative value means that nothing is paid. Callers that pass an action get
 * it called when the animation reaches its end.
 */
#include "game/features/board/StaticFood.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/anim/Animation.h"
#include "engine/ui/tween/Motion.h"
#include "game/board/FoodDataManager.h"
#include "game/config/BaseConfigManager.h"
#include "game/core/utils/PayoutScope.h"
#include "game/economy/MoneyDataManager.h"
#include "game/economy/SpeedUpManager.h"
#include "game/features/board/ExpFlyToCollect.h"
#include "game/registry/InstanceManager.h"
#include "game/runtime/sound/SoundManager.h"
#include "game/ui/pool/PoolManager.h"

#include <algorithm>
#include <string>

using Message::MessageName;

namespace {
constexpr int kDragDepth = 20;
// Shared by picking up, which grows the sprite to this size, and by flying, which starts from it
// and shrinks back to 1.
constexpr float kLiftedScale = 1.45f;
}  // namespace

void StaticFood::OnComponentAwake() {
    ResolveRefs();
    // The resting depth and the pop's starting place are taken once, before an animation can alter
    // them; later code returns to these values.
    if (_FoodSprite) originDepth = _FoodSprite->depth;
    if (_ProfitLabel) popFrom = _ProfitLabel->transform().localPosition;
    lastGetProfitTime = -1;
}

void StaticFood::OnComponentInit() {
    auto* speedUp = InstanceManager::HasInstance() ? InstanceManager::Instance().SpeedUpManager() : nullptr;
    // The messages report only changes, so a speed-up already running has to be picked up here.
    isInSpeedUp = speedUp && speedUp->SpeedUpRemainedTime() > 0;
    if (_ProfitLabel) _ProfitLabel->gameObject().SetActive(false);
    if (_MergeAnimation) _MergeAnimation->gameObject().SetActive(false);
}

std::vector<MessageName>& StaticFood::AddMessage() {
    messageList = {MessageName::OnSpeedUpStateChanged, MessageName::OnFoodDragStart, MessageName::OnFoodDragRelease,
                   MessageName::OnFoodBackToOrigin};
    return messageList;
}

void StaticFood::HandleMessage(const Message::MessageBody& message) {
    switch (message.name) {
        case MessageName::OnSpeedUpStateChanged: isInSpeedUp = message.Get<bool>(0); break;
        case MessageName::OnFoodDragStart:
            if (message.Get<int>(0) != CurrentPos || !IsShown() || !_FoodSprite) return;
            _FoodSprite->depth = kDragDepth;
            // A scale animation still running would write to the same sprite, so it is stopped
            // before the new one starts.
            StopRoutine(scaleRoutine);
            scaleRoutine = StartRoutine(ScaleRoutine(1, kLiftedScale, 0.2));
            break;
        case MessageName::OnFoodDragRelease:
            if (message.Get<int>(0) != CurrentPos || !_FoodSprite) return;
            // Only the depth is restored on release. The scale stays lifted until the dish
            // returns, is shown again, hidden or flies off.
            _FoodSprite->depth = originDepth;
            break;
        case MessageName::OnFoodBackToOrigin:
            if (message.Get<int>(0) != CurrentPos || !_FoodSprite) return;
            // The growing animation from the pick-up may still be running and would enlarge the
            // sprite again after the reset below.
            StopRoutine(scaleRoutine);
            _FoodSprite->transform().localScale = engine::Vector3::One();
            StopRoutine(moveRoutine);
            moveRoutine = StartRoutine(BackToOriginRoutine());
            break;
        default: break;
    }
}

void StaticFood::OnComponentUpdate() {
    if (lastGetProfitTime < 0 || cycleSeconds <= 0) return;
    double cycle = cycleSeconds;
    // The speed-up shortens the cycle and leaves the amount alone: a 4 s cycle with a multiplier
    // of 2 pays every 2 s. The lower bound of 1 rules out a division by zero. As this is worked
    // out on each update, a change also affects the cycle in progress.
    if (isInSpeedUp) cycle /= std::max(1, BaseConfigManager::Instance().SpeedUpMulti());
    const double now = engine::Time::time();
    if (now - lastGetProfitTime < cycle) return;
    if (_ProfitLabel) {
        _ProfitLabel->text = profitText;
        // With cycles shorter than the one-second pop, the previous pop is still running, and both
        // would move the same label.
        StopRoutine(popRoutine);
        popRoutine = StartRoutine(CoinPopRoutine());
    }
    {
        // The braces end the scope right after AddMoney, so it covers this payment alone.
        const PayoutScope payout("dish");
        InstanceManager::Instance().MoneyDataManager()->AddMoney(currentProfit);
    }
    // The next cycle counts from this frame, so overshoot is not carried over: with a 4 s cycle, a
    // payment made at 4.03 s is followed by one due at 8.03 s. However long a frame lasts, it pays
    // once.
    lastGetProfitTime = now;
}

void StaticFood::UpdateFoodInfo(int level) {
    currentLevel = level;
    const FoodInfoCSVAutoModel* row = InstanceManager::Instance().FoodDataManager()->FoodInfo(level);
    if (!row) {
        // A level without a row earns nothing, as OnComponentUpdate stops at a cycle of 0.
        cycleSeconds = 0;
        currentProfit = BigNumber();
        profitText.clear();
        return;
    }
    cycleSeconds = row->per_circle_time;
    currentProfit = row->FoodProfitPerSec();
    // Turns the rate into the amount for a whole cycle: 5 per second over 4 s makes 20 per payout.
    currentProfit.Times(static_cast<double>(row->per_circle_time));
    // The coin pop's text changes only with the level, not at each payout.
    BigNumber shown = currentProfit;
    profitText = "+" + shown.ToString();
}

void StaticFood::ShowSprite(int level) {
    if (!_FoodSprite) return;
    _FoodSprite->spriteName = std::to_string(level);
    _FoodSprite->gameObject().SetActive(true);
}

// The coin pop is left out on purpose of its own routine: it moves the profit label and not the
// dish, so it can play to its end.
void StaticFood::StopAnimations() {
    StopRoutine(moveRoutine);
    StopRoutine(scaleRoutine);
    StopRoutine(mergeRoutine);
    moveRoutine = scaleRoutine = mergeRoutine = 0;
    if (_MergeAnimation && _MergeAnimation->IsPlaying()) {
        _MergeAnimation->Stop();
        _MergeAnimation->gameObject().SetActive(false);
    }
}

double StaticFood::MergeSeconds() const {
    if (!_MergeAnimation || !_MergeAnimation->GetClip(MergeAnimationClipName)) return MergeAnimationSeconds;
    // The wait ends before the clip does, by the length of the tail: a 1 s clip with a 0.3 s tail
    // would give 0.7 s. A clip shorter than its tail gives 0 and not a negative wait.
    return std::max(0.0, static_cast<double>(_MergeAnimation->GetClipLength(MergeAnimationClipName)) - MergeTailSeconds);
}

void StaticFood::OnStaticFoodShowHandler(int foodLevel, int currentPos) {
    StopAnimations();
    UpdateFoodInfo(foodLevel);
    CurrentPos = currentPos;
    ShowSprite(foodLevel);
    if (_FoodSprite) {
        // A drag or a cut-off animation can leave the sprite raised, enlarged or displaced, so its
        // resting state is set in full.
        _FoodSprite->depth = originDepth;
        _FoodSprite->transform().localScale = engine::Vector3::One();
        _FoodSprite->transform().localPosition = {};
    }
    // Starts a full cycle, so a dish just placed pays only after that time has passed.
    lastGetProfitTime = engine::Time::time();
}

void StaticFood::OnStaticFoodHideHandler() {
    StopAnimations();
    if (_FoodSprite) {
        _FoodSprite->gameObject().SetActive(false);
        _FoodSprite->depth = originDepth;
        _FoodSprite->transform().localScale = engine::Vector3::One();
        _FoodSprite->transform().localPosition = {};
    }
    // Stops the payouts. The cached level and income stay, so the clock alone tells that the dish
    // is gone.
    lastGetProfitTime = -1;
}

void StaticFood::Merge(int foodLevel, std::function<void()> action) {
    StopAnimations();
    // The halves show the two dishes that meet: the level shown until now.
    const std::string oldSprite = std::to_string(currentLevel > 0 ? currentLevel : foodLevel - 1);
    // Must follow the choice of oldSprite, as it overwrites currentLevel. Merging two dishes of
    // level 3 into 4 thus shows "3" on both halves. Payouts use the new level from here on, while
    // the clock runs on through the animation.
    UpdateFoodInfo(foodLevel);
    if (_MergeAnimation && _MergeAnimation->GetClip(MergeAnimationClipName)) {
        if (_MergeFood1) _MergeFood1->spriteName = oldSprite;
        if (_MergeFood2) _MergeFood2->spriteName = oldSprite;
        if (_FoodSprite) _FoodSprite->gameObject().SetActive(false);
        _MergeAnimation->gameObject().SetActive(true);
        _MergeAnimation->Play(MergeAnimationClipName);
    }
    if (SoundManager::HasInstance()) SoundManager::Instance().PlayMergeFoodMusic();
    mergeRoutine = StartRoutine(MergeRoutine(foodLevel, std::move(action)));
}

void StaticFood::ChangePos(int foodLevel, const engine::Vector3& moveFromPos, const engine::Vector3& moveToPos,
                           std::function<void()> action) {
    StopAnimations();
    UpdateFoodInfo(foodLevel);
    ShowSprite(foodLevel);
    if (!_FoodSprite) {
        // With no sprite there is no flight to wait for, so the caller's action runs at once.
        if (action) action();
        return;
    }
    _FoodSprite->transform().localPosition = {};
    transform().localScale = engine::Vector3::One();
    moveRoutine = StartRoutine(FlyRoutine(moveFromPos, moveToPos, std::move(action)));
    // The flight takes 0.4 s and the shrinking 0.5 s, so the dish lands at a scale of about 1.09
    // and settles during the last tenth of a second.
    scaleRoutine = StartRoutine(ScaleRoutine(kLiftedScale, 1, 0.5));
}

// The action is taken by value because the coroutine outlives the call that started it; a
// reference could dangle after the first wait.
engine::Routine StaticFood::MergeRoutine(int foodLevel, std::function<void()> action) {
    if (_FoodSprite) _FoodSprite->transform().localPosition = {};
    co_await engine::WaitForSeconds{MergeSeconds()};
    // The new dish appears under the clip's tail.
    ShowSprite(foodLevel);
    // The second half is still visible during the tail, so it takes on the new dish's picture.
    if (_MergeFood2 && _FoodSprite) _MergeFood2->spriteName = _FoodSprite->spriteName;
    SendExpToken();
    if (_FoodSprite) {
        _FoodSprite->transform().localPosition = {};
        _FoodSprite->transform().localScale = engine::Vector3::One();
    }
    // Cleared before the action, so that an action which stops or starts animations does not stop
    // this routine or have its new id wiped.
    mergeRoutine = 0;
    if (action) action();
}

void StaticFood::SendExpToken() {
    // The token flies from the plate to the board's first child, where experience is shown.
    engine::GameObject* plate = gameObject().parent();
    engine::GameObject* board = plate ? plate->parent() : nullptr;
    if (!board || board->children().empty() || !PoolManager::HasInstance()) return;
    // This position is relative to the board, which is also the object handed to Spawn. If the
    // dish has no board above it or the board has no children, no token is sent and the merge
    // simply goes on.
    const engine::Vector3 to = board->children().front()->transform().localPosition;
    if (auto* token = PoolManager::Instance().Spawn<ExpFlyToCollect>(PoolType::ExpItem, board)) {
        token->FlyToCollect(plate->transform(), to);
    }
}

// Both points are world positions and are copied into the coroutine, since ChangePos receives them
// by reference and returns before the flight ends.
engine::Routine StaticFood::FlyRoutine(engine::Vector3 from, engine::Vector3 to, std::function<void()> action) {
    constexpr double kSeconds = 0.4;
    double elapsed = 0;
    _FoodSprite->transform().SetPosition(from);
    while (elapsed < kSeconds) {
        co_await engine::NextFrame{};
        elapsed += engine::Time::deltaTime();
        // The last frame usually overshoots the time; capping the share at 1 keeps the dish from
        // flying past its target.
        _FoodSprite->transform().SetPosition(engine::Vector3::Lerp(from, to, static_cast<float>(std::min(1.0, elapsed / kSeconds))));
    }
    // The dish rests at the origin of its parent, so it ends there exactly and not at the world
    // position it was given.
    _FoodSprite->transform().localPosition = {};
    moveRoutine = 0;
    if (action) action();
}

engine::Routine StaticFood::BackToOriginRoutine() {
    constexpr double kSeconds = 0.2;
    // Starts from wherever the drag left the sprite, in local coordinates, so the way back always
    // ends at the local origin.
    const engine::Vector3 start = _FoodSprite->transform().localPosition;
    double elapsed = 0;
    while (elapsed < kSeconds) {
        co_await engine::NextFrame{};
        elapsed += engine::Time::deltaTime();
        _FoodSprite->transform().localPosition = engine::Vector3::Lerp(start, {}, static_cast<float>(std::min(1.0, elapsed / kSeconds)));
    }
    _FoodSprite->transform().localPosition = {};
    _FoodSprite->transform().localScale = engine::Vector3::One();
    moveRoutine = 0;
}

engine::Routine StaticFood::ScaleRoutine(float from, float to, double seconds) {
    if (!_FoodSprite) co_return;
    double elapsed = 0;
    _FoodSprite->transform().localScale = engine::Vector3::One() * from;
    while (elapsed < seconds) {
        co_await engine::NextFrame{};
        elapsed += engine::Time::deltaTime();
        const float t = static_cast<float>(std::min(1.0, elapsed / seconds));
        // Linear in time: going from 1 to 1.45 in 0.2 s, the sprite is at 1.225 after 0.1 s.
        _FoodSprite->transform().localScale = engine::Vector3::One() * (from + (to - from) * t);
    }
}

engine::Routine StaticFood::CoinPopRoutine() {
    // The pop rises and fades over one second; with reduced motion it fades where it stands.
    constexpr double kSeconds = 1.0;
    const float rise = engine::Motion::reduced() ? 0.0f : 60.0f;
    engine::GameObject& pop = _ProfitLabel->gameObject();
    pop.SetActive(true);
    double elapsed = 0;
    while (elapsed < kSeconds) {
        const float t = static_cast<float>(elapsed / kSeconds);
        // Measured from the stored starting place, so a pop that was cut off does not shift the
        // next one. Halfway through, the label is 30 units up at half opacity.
        pop.transform().localPosition = popFrom + engine::Vector3{0, rise * t, 0};
        _ProfitLabel->alpha = 1 - t;
        co_await engine::NextFrame{};
        elapsed += engine::Time::deltaTime();
    }
    pop.SetActive(false);
    popRoutine = 0;
}
