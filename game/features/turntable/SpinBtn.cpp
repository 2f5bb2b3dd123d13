/*
 * Turns the button's icon in a cycle of waiting and tweening. RefreshFeature starts the wait,
 * OnComponentUpdate calls Rotate when it is over, and the tween's finish handler starts the next
 * wait.
 */
#include "game/features/turntable/SpinBtn.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/tween/TweenRotation.h"

using engine::GameObject;

void SpinBtn::OnComponentAwake() {
    UnlockByLevelBtn::OnComponentAwake();
    iconObject = gameObject().FindInChildren(_Icon);
    pointer = gameObject().FindInChildren(_Pointer);
}

void SpinBtn::RefreshFeature() {
    if (pointer) {
        if (auto* sprite = pointer->GetComponent<engine::UISprite>()) sprite->material = isUnlocked ? "" : "Custom/Gray";
    }
    // Only the first refresh after the unlock sets the time, so later ones do not put off the
    // turn.
    if (isUnlocked && waitFrom < 0) waitFrom = engine::Time::time();
}

bool SpinBtn::IsRotating() const {
    const engine::TweenRotation* tween = rotation.get();
    return tween && tween->enabled;
}

void SpinBtn::OnComponentUpdate() {
    // waitFrom stays old during a turn, so without the IsRotating test each frame would begin a
    // new one. Unlocked at 10, the icon turns at 18, stops at about 19.2 and turns again at about
    // 27.2.
    if (!isUnlocked || !iconObject || waitFrom < 0 || IsRotating()) return;
    if (engine::Time::time() - waitFrom >= ROTATE_INTERVAL) Rotate();
}

void SpinBtn::Rotate() {
    iconObject->transform().localEulerAngles = {};
    auto& tween = engine::TweenRotation::Begin(*iconObject, ROTATE_SECONDS, {0, 0, -360});
    tween.from = {};
    tween.method = engine::UITweener::Method::EaseInOut;
    rotation = engine::WeakRef<engine::TweenRotation>(&tween);
    engine::WeakRef<SpinBtn> self(this);
    tween.SetOnFinished([self] {
        if (SpinBtn* btn = self.get()) {
            btn->waitFrom = engine::Time::time();
            if (btn->iconObject) btn->iconObject->transform().localEulerAngles = {};
        }
    });
}
