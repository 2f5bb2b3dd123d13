/*
 * Runs one currency animation at a time as a set of coroutines over pooled icons. A start call
 * fixes the flight time, spawns the icons and launches BurstAll, which staggers a Boom and later a
 * Fly for each of them. The flights share flyToDestinationCount: the first landing starts the
 * counter pulses, and the landing that brings it to maxCount ends the run.
 */
#include "game/ui/currency/UICurrencyCollect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/tween/TweenScale.h"
#include "game/core/message/MessageManager.h"
#include "game/ui/pool/PoolManager.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

using engine::GameObject;
using engine::Vector3;

namespace {

std::mt19937& Random() {
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}

float Uniform(float low, float high) { return std::uniform_real_distribution<float>(low, high)(Random()); }

// A point inside the unit circle, every point equally likely.
Vector3 InsideUnitCircle() {
    const float angle = Uniform(0, 2 * std::numbers::pi_v<float>);
    // The area within a radius grows with its square, so the root spreads the points evenly: a
    // draw of 0.25 gives radius 0.5, which encloses a quarter of the area. A plain draw would
    // crowd the centre.
    const float radius = std::sqrt(Uniform(0, 1));
    return {radius * std::cos(angle), radius * std::sin(angle), 0};
}

}  // namespace

void UICurrencyCollect::TopCurrencyCollect(AnimationType type, const Vector3& from, const Vector3& to, engine::Transform*) {
    if (isPlaying) return;
    // Distance over speed, capped: with the default values 30 units take 0.3 s, and 50 units or
    // more take 0.5 s. A zero distance gives 0, which makes Fly skip its loop and land at once.
    timeToCollect = std::min((to - from).Magnitude() / speedToCollect, maxTime);
    flyToDestinationCount = 0;
    ToTatget = to;
    animationType = type;
    isPlaying = true;

    items.clear();
    const char* spriteName = type == AnimationType::Cash ? CASH_NAME : type == AnimationType::Money ? COINS_NAME : nullptr;
    if (spriteName) {
        for (int i = 0; i < maxCount; ++i) {
            GameObject* icon = PoolManager::Instance().Spawn(PoolType::RewardItem, &gameObject());
            if (!icon) break;
            icon->SetActive(true);
            if (auto* sprite = icon->GetComponent<engine::UISprite>()) {
                sprite->spriteName = spriteName;
                sprite->MakePixelPerfect();
            }
            icon->transform().localPosition = Vector3::Zero();
            items.emplace_back(icon);
        }
    }
    ani = StartRoutine(BurstAll());
}

std::vector<GameObject*> UICurrencyCollect::Icons() const {
    std::vector<GameObject*> icons;
    for (const auto& item : items) {
        if (GameObject* icon = item.get()) icons.push_back(icon);
    }
    return icons;
}

engine::Routine UICurrencyCollect::BurstAll() {
    // Copied: the list is emptied when the run ends.
    const auto icons = items;
    // With ten icons and a 0.02 s stagger, each flight starts about 0.2 s after its own burst
    // began, which leaves room for the 0.1 s burst. Keep stagger times count above timeToBoom, or
    // Boom and Fly would move the same icon together.
    for (const auto& icon : icons) {
        StartRoutine(Boom(icon));
        co_await engine::WaitForSeconds{waitForBoombTo};
    }
    for (const auto& icon : icons) {
        StartRoutine(Fly(icon));
        co_await engine::WaitForSeconds{waitForBoombTo};
    }
    ani = 0;
}

engine::Routine UICurrencyCollect::Boom(engine::WeakRef<GameObject> icon) {
    GameObject* object = icon.get();
    if (!object) co_return;
    const Vector3 target = object->transform().localPosition + InsideUnitCircle() * range;
    auto* scale = object->GetComponent<engine::TweenScale>();
    if (!scale) scale = &object->AddComponent<engine::TweenScale>();
    const float size = Uniform(0.5f, 1.0f);
    scale->duration = BOOM_SCALE_SECONDS;
    scale->from = Vector3{0, 0, 0};
    scale->to = Vector3{size, size, 0};
    scale->PlayForward();
    scale->ResetToBeginning();
    const double start = engine::Time::time();
    for (double elapsed = 0; elapsed < timeToBoom; elapsed = engine::Time::time() - start) {
        // The icon may be gone after a wait, so the weak reference is resolved again on each
        // frame.
        object = icon.get();
        if (!object) co_return;
        Vector3& at = object->transform().localPosition;
        // Each step starts from the current point, so the fractions compound: steps at 0.2 and 0.5
        // leave 0.8 x 0.5 = 0.4 of the way.
        at = Vector3::Lerp(at, target, static_cast<float>(elapsed / timeToBoom));
        co_await engine::NextFrame{};
    }
}

engine::Routine UICurrencyCollect::Fly(engine::WeakRef<GameObject> icon) {
    GameObject* object = icon.get();
    if (!object) co_return;
    const Vector3 from = object->transform().localPosition;
    const Vector3 to{ToTatget.x, ToTatget.y, 0};
    const double start = engine::Time::time();
    for (double elapsed = 0; elapsed < timeToCollect; elapsed = engine::Time::time() - start) {
        object = icon.get();
        if (!object) co_return;
        object->transform().localPosition = Vector3::Lerp(from, to, static_cast<float>(elapsed / timeToCollect));
        co_await engine::NextFrame{};
    }
    object = icon.get();
    if (!object) co_return;
    object->transform().localPosition = to;
    ++flyToDestinationCount;
    // The count rises before the pulses are awaited, so no later landing can see 1 and start a
    // second series.
    if (flyToDestinationCount == 1) {
        auto* sprite = object->GetComponent<engine::UISprite>();
        co_await PulseCounter(sprite && sprite->spriteName == COINS_NAME);
    }
    CheckFinished();
}

engine::Routine UICurrencyCollect::PulseCounter(bool isCoin) {
    for (int i = 0; i < maxCount; ++i) {
        co_await engine::WaitForSeconds{PULSE_SECONDS};
        if (isCoin) Message::MessageManager::Instance().SendMessage(Message::MessageName::OnMoneyIconScaleChanged);
    }
}

void UICurrencyCollect::CheckFinished() {
    if (flyToDestinationCount != maxCount || !collectFinishCallback) return;
    // Called through a copy, so the callback may replace collectFinishCallback while it runs.
    // isPlaying is still true here, so a new run requested inside the callback is ignored.
    auto finish = collectFinishCallback;
    finish();
    StopAllAnimation();
}

void UICurrencyCollect::StopAllAnimation() {
    isPlaying = false;
    StopAllRoutines();
    ani = 0;
    if (PoolManager::HasInstance()) PoolManager::Instance().RecycleAll(PoolType::RewardItem);
    items.clear();
}
