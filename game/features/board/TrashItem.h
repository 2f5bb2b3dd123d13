#pragma once
// The trash can: it opens and grows while a dish is dragged, and shows the refund rising over
// it when a dish is dropped in.
#include "engine/core/Routine.h"
#include "engine/core/Vector3.h"
#include "game/core/ComponentBase.h"
#include "game/core/types/BigNumber.h"
#include "game/ui/base/TemplateRefs.h"

namespace engine {
class Animation;
class GameObject;
class UILabel;
class UISpriteAnimation;
}  // namespace engine

class TrashItem : public ComponentBase, public TemplateRefs {
public:
    static constexpr const char* TRASH_NAME = "TrashAnimation";
    static constexpr const char* SomokeFrameName = "CouldBoom";
    static constexpr int smokeFramesPerSecond = 10;
    static constexpr float scaleFrom = 1.0f;
    static constexpr float scaleCoefficient = 1.6f;
    static constexpr float lidAngle = -90.0f;
    // The refund rises straight up from the can and stops below the board, clear of the
    // buttons beside it.
    const engine::Vector3 postationFrom{0, 30, 0};
    const engine::Vector3 postationTo{0, 110, 0};

    // The lid, turned open while a dish is dragged (optional).
    engine::GameObject* _Lid = nullptr;
    // The refund text (optional).
    engine::UILabel* _TrashMoneyLabel = nullptr;
    // The can's gulp when a dish goes in, and the puff of smoke over it (optional).
    engine::Animation* _TrashAnimation = nullptr;
    engine::UISpriteAnimation* _Smoke = nullptr;

    // Length of the gulp; the refund shows 0.2 s before it ends.
    float animationLength = 0;
    double waitForSeconds = 0;
    bool IsSmoking() const;

    // The last refund shown.
    const BigNumber& TrashMoney() const { return trashMoney; }

    void OnComponentAwake() override;
    void OnComponentInit() override;
    std::vector<Message::MessageName>& AddMessage() override;
    void HandleMessage(const Message::MessageBody& message) override;

private:
    engine::Routine OpenRoutine(bool open);
    engine::Routine RefundRoutine();
    void PlaySmoke();
    void StopSmoke();

    BigNumber trashMoney;
    engine::RoutineId openRoutine = 0;
    engine::RoutineId refundRoutine = 0;
};
