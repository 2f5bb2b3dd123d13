#pragma once
// The trash can: it opens and grows while a dish is dragged, and shows the refund rising over
// it when a dish is dropped in.
#include "engine/core/Routine.h"
#include "engine/core/Vector3.h"
#include "game/board/view/TemplateRefs.h"
#include "game/core/ComponentBase.h"
#include "game/economy/BigNumber.h"

namespace engine {
class GameObject;
class UILabel;
}  // namespace engine

class TrashItem : public ComponentBase, public TemplateRefs {
public:
    static constexpr float scaleFrom = 1.0f;
    static constexpr float scaleCoefficient = 1.6f;
    static constexpr float lidAngle = -90.0f;
    const engine::Vector3 postationFrom{-116, 0, 0};
    const engine::Vector3 postationTo{-116, 150, 0};

    // The lid, turned open while a dish is dragged (optional).
    engine::GameObject* _Lid = nullptr;
    // The refund text (optional).
    engine::UILabel* _TrashMoneyLabel = nullptr;

    // The last refund shown.
    const BigNumber& TrashMoney() const { return trashMoney; }

    void OnComponentAwake() override;
    void OnComponentInit() override;
    std::vector<Message::MessageName>& AddMessage() override;
    void HandleMessage(const Message::MessageBody& message) override;

private:
    engine::Routine OpenRoutine(bool open);
    engine::Routine RefundRoutine();

    BigNumber trashMoney;
    engine::RoutineId openRoutine = 0;
    engine::RoutineId refundRoutine = 0;
};
