#pragma once
// The mysterious box's reward reel: the reward list scrolls as an endless band (a child that has
// left far enough on one side comes back on the other). StopOnItem runs the box-opening show:
// the reel speeds up, slows down as the chosen reward nears the centre, stops on it, and the box
// opens with its light and rays.
#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Vector3.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class UIGrid;
class UIScrollView;
class UICenterOnChild;
class UISprite;
}  // namespace engine

class MySteriousRewardAnim : public engine::Component {
public:
    static constexpr float kIdleSpeed = -100;
    static constexpr float kFastSpeed = -1000;
    static constexpr double kStartWait = 1.0;
    static constexpr float kSlowDistance = 800;
    static constexpr float kStopDistance = 20;

    // Object names in the window (read from the template).
    std::string centerOnChildName;  // the grid, with its UICenterOnChild
    std::string boxName;            // the box sprite
    std::string lightName;
    std::string raysName1;
    std::string raysName2;
    std::string centerItemName;     // the sprite that shows the won reward over the box
    // Where a child leaving on the left comes back; the band is (wrapToX - wrapLeftX) long.
    float wrapLeftX = -1760;
    float wrapToX = 2080;
    engine::Vector3 centerPoint{-50, 0, 0};

    float speed = kIdleSpeed;
    bool reelRunning = false;
    std::function<void()> onFinish;

    // Runs the stop-on-item show for the child named with `rewardId`.
    void StopOnItem(int rewardId);
    bool IsStopping() const { return stopTarget >= 0; }

protected:
    void Start() override;
    void Update() override;

private:
    // Reduced motion: puts the reel with `rewardId` at the centre at once; false when it is not there.
    bool JumpTo(int rewardId);
    void StartReel();
    void ResetBoxLook();
    void ShowOpenedBox(engine::GameObject& item);
    engine::GameObject* Named(const std::string& name) const;

    engine::WeakRef<engine::UIScrollView> scrollView;
    engine::WeakRef<engine::UIGrid> grid;
    engine::WeakRef<engine::UICenterOnChild> centerOnChild;
    std::vector<engine::WeakRef<engine::GameObject>> children;
    double waitLeft = kStartWait;
    int stopTarget = -1;
};
