#pragma once
// The dish piece of one plate: draws the dish of its level, pays that dish's coins at the end
// of every cycle while it is shown, and plays its animations (lift while dragged, merge, flight
// to another plate, snap-back).
#include "engine/core/Routine.h"
#include "engine/core/Vector3.h"
#include "game/core/ComponentBase.h"
#include "game/core/types/BigNumber.h"
#include "game/ui/base/TemplateRefs.h"

#include <functional>

namespace engine {
class Animation;
class GameObject;
class UISprite;
class UILabel;
}  // namespace engine

class StaticFood : public ComponentBase, public TemplateRefs {
public:
    static constexpr const char* MergeAnimationClipName = "MergerAnim";
    // Seconds of the merge before the new dish shows when there is no merge clip.
    static constexpr double MergeAnimationSeconds = 0.3;
    // The new dish shows this long before the end of the merge clip.
    static constexpr double MergeTailSeconds = 0.7;

    // The dish sprite; its object carries the grab collider and is the part that is dragged.
    engine::UISprite* _FoodSprite = nullptr;
    // The coin pop text shown when the dish pays (optional).
    engine::UILabel* _ProfitLabel = nullptr;
    // The two half-dish sprites that meet in the merge clip, and the clip's animation (optional).
    engine::UISprite* _MergeFood1 = nullptr;
    engine::UISprite* _MergeFood2 = nullptr;
    engine::Animation* _MergeAnimation = nullptr;

    int CurrentLevel() const { return currentLevel; }
    int CurrentPos = -1;

    // Shows the dish of `foodLevel` on plate `currentPos`; its first payout comes one cycle later.
    void OnStaticFoodShowHandler(int foodLevel, int currentPos);
    // Hides the dish; it stops paying.
    void OnStaticFoodHideHandler();
    // Plays the merge into `foodLevel`, then calls `action`.
    void Merge(int foodLevel, std::function<void()> action);
    // Flies the dish of `foodLevel` from `moveFromPos` to `moveToPos` (world), then calls `action`.
    void ChangePos(int foodLevel, const engine::Vector3& moveFromPos, const engine::Vector3& moveToPos,
                   std::function<void()> action);
    // True while a dish is shown (and paying).
    bool IsShown() const { return lastGetProfitTime >= 0; }
    const BigNumber& CurrentProfit() const { return currentProfit; }
    // Seconds from the start of a merge to the new dish: the clip's length less its tail.
    double MergeSeconds() const;

    void OnComponentAwake() override;
    void OnComponentInit() override;
    void OnComponentUpdate() override;
    std::vector<Message::MessageName>& AddMessage() override;
    void HandleMessage(const Message::MessageBody& message) override;

private:
    void UpdateFoodInfo(int level);
    void ShowSprite(int level);
    engine::Routine MergeRoutine(int foodLevel, std::function<void()> action);
    engine::Routine FlyRoutine(engine::Vector3 from, engine::Vector3 to, std::function<void()> action);
    engine::Routine BackToOriginRoutine();
    engine::Routine ScaleRoutine(float from, float to, double seconds);
    engine::Routine CoinPopRoutine();
    void StopAnimations();
    void SendExpToken();

    int currentLevel = 0;
    double lastGetProfitTime = -1;
    BigNumber currentProfit;
    std::string profitText;  // "+" and currentProfit, shown by the coin pop
    double cycleSeconds = 0;
    bool isInSpeedUp = false;
    int originDepth = 0;
    engine::RoutineId moveRoutine = 0;
    engine::RoutineId scaleRoutine = 0;
    engine::RoutineId mergeRoutine = 0;
    engine::RoutineId popRoutine = 0;
    // Where the coin pop starts, as the template places it (beside the level badge, not on it).
    engine::Vector3 popFrom{0, 40, 0};
};
