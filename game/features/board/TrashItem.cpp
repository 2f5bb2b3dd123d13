/*
 * Turns three board messages into motion on the can. Drag start and drag release share one routine
 * that eases the scale and the lid, while a recycled dish stores its refund, starts the clip and
 * the smoke, and runs a second routine that floats the amount upwards. Each routine's id is kept
 * so that a new message replaces the run in progress. OnComponentInit has to come before the
 * messages, as it works out the refund's delay.
 */
#include "game/features/board/TrashItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/anim/Animation.h"
#include "engine/ui/anim/UISpriteAnimation.h"
#include "engine/ui/widgets/UIEventListener.h"
#include "game/features/board/DragDropFoodItem.h"

#include <algorithm>

using Message::MessageName;

void TrashItem::OnComponentAwake() { ResolveRefs(); }

void TrashItem::OnComponentInit() {
    if (_TrashMoneyLabel) _TrashMoneyLabel->gameObject().SetActive(false);
    if (_TrashAnimation && _TrashAnimation->GetClip(TRASH_NAME)) animationLength = _TrashAnimation->GetClipLength(TRASH_NAME);
    // A clip of 1.0 s gives a wait of 0.8 s. Without a clip the length stays 0 and the clamp turns
    // -0.2 into 0, so the refund shows without delay.
    waitForSeconds = std::max(0.0, static_cast<double>(animationLength) - 0.2);
    StopSmoke();
    // Click play: a click on the can with a dish selected throws it away.
    engine::UIEventListener::Get(gameObject()).onClick = [](engine::GameObject& can) { DragDropFoodItem::PlaceSelectedOn(can); };
}

void TrashItem::PlaySmoke() {
    if (!_Smoke) return;
    if (auto* sprite = _Smoke->gameObject().GetComponent<engine::UISprite>()) sprite->enabled = true;
    _Smoke->enabled = true;
    _Smoke->loop = false;
    _Smoke->framesPerSecond = smokeFramesPerSecond;
    _Smoke->SetNamePrefix(SomokeFrameName);
    // The smoke object holds this callback, so it captures a weak reference rather than `this` and
    // does nothing once the component is gone.
    engine::WeakRef<TrashItem> self(this);
    _Smoke->onFinished = [self] {
        if (TrashItem* trash = self.get()) trash->StopSmoke();
    };
    _Smoke->ResetToBeginning();
}

void TrashItem::StopSmoke() {
    if (!_Smoke) return;
    if (auto* sprite = _Smoke->gameObject().GetComponent<engine::UISprite>()) sprite->enabled = false;
    _Smoke->enabled = false;
    _Smoke->Pause();
    _Smoke->onFinished = nullptr;
}

bool TrashItem::IsSmoking() const { return _Smoke && _Smoke->enabled && _Smoke->isPlaying(); }

std::vector<MessageName>& TrashItem::AddMessage() {
    messageList = {MessageName::OnFoodDragStart, MessageName::OnFoodDragRelease, MessageName::OnFoodRecycleInTrash};
    return messageList;
}

void TrashItem::HandleMessage(const Message::MessageBody& message) {
    switch (message.name) {
        case MessageName::OnFoodDragStart:
        case MessageName::OnFoodDragRelease:
            // Opening and closing write the same scale and lid angle, so the earlier run has to
            // stop or the two would fight over them each frame.
            StopRoutine(openRoutine);
            openRoutine = StartRoutine(OpenRoutine(message.name == MessageName::OnFoodDragStart));
            break;
        case MessageName::OnFoodRecycleInTrash:
            trashMoney = message.Get<BigNumber>(0);
            if (_TrashAnimation && _TrashAnimation->GetClip(TRASH_NAME)) {
                _TrashAnimation->gameObject().SetActive(true);
                _TrashAnimation->Play(TRASH_NAME);
            }
            PlaySmoke();
            // A second dish replaces the refund still on show: the amounts are not added up, and
            // the label starts again from the bottom.
            StopRoutine(refundRoutine);
            refundRoutine = StartRoutine(RefundRoutine());
            break;
        default: break;
    }
}

engine::Routine TrashItem::OpenRoutine(bool open) {
    constexpr double kSeconds = 0.3;
    // Starting from the present scale avoids a jump when the direction changes midway: a release
    // at 1.3 shrinks from 1.3 to 1, still over the full 0.3 s.
    const float scaleStart = transform().localScale.x;
    const float scaleEnd = open ? scaleCoefficient : scaleFrom;
    const float angleStart = _Lid ? _Lid->transform().localEulerAngles.z : 0;
    const float angleEnd = open ? lidAngle : 0;
    double elapsed = 0;
    while (elapsed < kSeconds) {
        co_await engine::NextFrame{};
        elapsed += engine::Time::deltaTime();
        // The clamp makes a long last frame end exactly on the target instead of past it.
        const float t = static_cast<float>(std::min(1.0, elapsed / kSeconds));
        const float s = scaleStart + (scaleEnd - scaleStart) * t;
        transform().localScale = {s, s, 1};
        if (_Lid) _Lid->transform().localEulerAngles.z = angleStart + (angleEnd - angleStart) * t;
    }
    openRoutine = 0;
}

engine::Routine TrashItem::RefundRoutine() {
    if (!_TrashMoneyLabel) co_return;
    constexpr double kSeconds = 1.0;
    // Hides a label that an interrupted earlier run may have left visible.
    _TrashMoneyLabel->gameObject().SetActive(false);
    if (waitForSeconds > 0) co_await engine::WaitForSeconds{waitForSeconds};
    engine::GameObject& label = _TrashMoneyLabel->gameObject();
    BigNumber shown = trashMoney;
    _TrashMoneyLabel->text = "+" + shown.ToString();
    label.SetActive(true);
    double elapsed = 0;
    while (elapsed < kSeconds) {
        // Position and alpha are set before the frame wait, so the label's first frame is already
        // at the start point and opaque. At 0.5 s it is at y 70 with alpha 0.5.
        const float t = static_cast<float>(elapsed / kSeconds);
        label.transform().localPosition = postationFrom + (postationTo - postationFrom) * t;
        _TrashMoneyLabel->alpha = 1 - t;
        co_await engine::NextFrame{};
        elapsed += engine::Time::deltaTime();
    }
    label.SetActive(false);
    refundRoutine = 0;
}
