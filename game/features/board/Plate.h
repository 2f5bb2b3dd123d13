#pragma once
// One plate of the board: shows what the food data says lies on it and turns the board
// messages about its own position into the dish's animations. Its object's name is its position.
#include "engine/core/Routine.h"
#include "game/board/MergeFoodCallback.h"
#include "game/ui/base/TemplateRefs.h"
#include "game/core/ComponentBase.h"

#include "game/persistence/records/FoodType.h"

namespace engine {
class Animation;
class GameObject;
class TweenPosition;
class UILabel;
class UISprite;
class UISpriteAnimation;
}  // namespace engine
class PlatePiece;
class StaticFood;

class Plate : public ComponentBase, public TemplateRefs {
public:
    static constexpr const char* PLATE_STATICE = "Plate";
    static constexpr const char* PLATE_REALY = "PlatehigHlighted";
    static constexpr const char* OpenBoxAnimationClipName = "OpenFoodGoingAnimation";
    static constexpr const char* SomokeFrameName = "CouldBoom";
    // Seconds a delivery box waits before it opens by itself, and from opening to the dish.
    static constexpr double autoOpenBoxTime = 5;
    static constexpr double revealSeconds = 1;

    StaticFood* _StaticFood = nullptr;
    engine::GameObject* _LevelInfo = nullptr;
    engine::UILabel* _LevelLabel = nullptr;
    engine::GameObject* _Box = nullptr;
    engine::UISprite* _PlateBg = nullptr;
    // The box's opening animation; the box object's position tween drops it in (optional).
    engine::Animation* _BoxAnimation = nullptr;
    // The puff of smoke when a coin piece is taken off (optional).
    engine::UISpriteAnimation* _UISpriteAnimation = nullptr;
    engine::UISprite* _SpriteFrame = nullptr;

    int currentPos = -1;
    bool isPlateState = false;

    // Shows the piece the food data keeps for this plate, at once.
    void AddFoodDerectly();
    // Opens the waiting box (a tap on it); ignored while it is already opening.
    void OpenBox();
    // The dish's merge animation has ended: completes the merge once.
    void MergeAnimationCallback();
    bool HasBoxWaiting() const { return boxWaiting; }
    // Plays the puff of smoke once; its frames switch off when done.
    void PlaySmoke();
    bool IsSmoking() const;
    // The cash or coin piece among this plate's children, or none.
    PlatePiece* PieceItem(FoodType type) const;
    // Lights the plate up while its dish is selected for click play.
    void ShowSelected(bool selected);

    void OnComponentAwake() override;
    void OnComponentInit() override;
    std::vector<Message::MessageName>& AddMessage() override;
    void HandleMessage(const Message::MessageBody& message) override;

private:
    void DeleteFoodFromPlate();
    void ShowLevel(int level);
    void SetHighlight();
    void SetBgTag(const char* tag);
    void DeliverInBox();
    void PlayOpenBox();
    void StopSmoke();
    engine::Routine AutoOpenRoutine();
    engine::Routine RevealRoutine();

    MergeFoodCallback mergeFoodCallback;
    bool selectedState = false;
    bool boxWaiting = false;
    bool boxOpening = false;
    engine::RoutineId autoOpenBoxCoroutine = 0;
};
