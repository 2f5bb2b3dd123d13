/*
 * Animates the trash can in answer to drag and refund messages. Dragging and refunding each have
 * their own routine, so the refund text can rise while the can is still closing. A new message
 * stops the running routine of its own kind before it starts another, which leaves one writer at a
 * time for the scale and lid and one for the label.
 */
#include "game/board/view/TrashItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/UILabel.h"

#include <algorithm>

using Message::MessageName;

void TrashItem::OnComponentAwake() { ResolveRefs(); }

void TrashItem::OnComponentInit() {
    if (_TrashMoneyLabel) _TrashMoneyLabel->gameObject().SetActive(false);
}

std::vector<MessageName>& TrashItem::AddMessage() {
    messageList = {MessageName::OnFoodDragStart, MessageName::OnFoodDragRelease, MessageName::OnFoodRecycleInTrash};
    return messageList;
}

void TrashItem::HandleMessage(const Message::MessageBody& message) {
    switch (message.name) {
        case MessageName::OnFoodDragStart:
        case MessageName::OnFoodDragRelease:
            StopRoutine(openRoutine);
            openRoutine = StartRoutine(OpenRoutine(message.name == MessageName::OnFoodDragStart));
            break;
        case MessageName::OnFoodRecycleInTrash:
            // Stored before the routine starts, because RefundRoutine takes its amount from this
            // field.
            trashMoney = message.Get<BigNumber>(0);
            StopRoutine(refundRoutine);
            refundRoutine = StartRoutine(RefundRoutine());
            break;
        default: break;
    }
}

engine::Routine TrashItem::OpenRoutine(bool open) {
    constexpr double kSeconds = 0.3;
    // Starts from the current scale and lid angle, not from fixed ends, so a release in
    // mid-opening closes from there without a jump.
    const float scaleStart = transform().localScale.x;
    const float scaleEnd = open ? scaleCoefficient : scaleFrom;
    const float angleStart = _Lid ? _Lid->transform().localEulerAngles.z : 0;
    const float angleEnd = open ? lidAngle : 0;
    double elapsed = 0;
    while (elapsed < kSeconds) {
        co_await engine::NextFrame{};
        elapsed += engine::Time::deltaTime();
        // Capped at 1 so that a long last frame lands exactly on the end values. Opening from
        // rest, 0.15 s gives t = 0.5, a scale of 1.3 and a lid angle of -45.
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
    engine::GameObject& label = _TrashMoneyLabel->gameObject();
    BigNumber shown = trashMoney;
    _TrashMoneyLabel->text = "+" + shown.ToString();
    label.SetActive(true);
    double elapsed = 0;
    while (elapsed < kSeconds) {
        // Placed before the wait, so the text appears at its start point and fully opaque at once,
        // even if a stopped refund left it half faded. After 0.5 s it is 75 units up with alpha
        // 0.5.
        const float t = static_cast<float>(elapsed / kSeconds);
        label.transform().localPosition = postationFrom + (postationTo - postationFrom) * t;
        _TrashMoneyLabel->alpha = 1 - t;
        co_await engine::NextFrame{};
        elapsed += engine::Time::deltaTime();
    }
    label.SetActive(false);
    refundRoutine = 0;
}
