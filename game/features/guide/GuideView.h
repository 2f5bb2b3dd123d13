#pragma once
// The guide window: a dark mask over the whole screen with a hole over what the player should
// touch, an instruction and an animated hand. The mask is four panes around the hole; they take
// the touches, so only the hole lets taps and drags through to the game underneath. The window
// advances the guide on the board messages.
#include "engine/core/Vector3.h"
#include "game/progress/GuideModel.h"
#include "game/ui/base/WindowBase.h"

#include <array>
#include <memory>

class GuideView : public WindowBase {
public:
    static constexpr float ReferenceAspect = 1.7777778f;

    // Object names in the template.
    static constexpr const char* GUIDE_MASK = "GuideMask";
    static constexpr const char* MASK_TOP = "MaskTop";
    static constexpr const char* MASK_BOTTOM = "MaskBottom";
    static constexpr const char* MASK_LEFT = "MaskLeft";
    static constexpr const char* MASK_RIGHT = "MaskRight";
    static constexpr const char* HOLE_FRAME = "HoleFrame";
    static constexpr const char* QUICK_BUY_TIPS_1 = "QuickBuyTips1";
    static constexpr const char* QUICK_BUY_TIPS_2 = "QuickBuyTips2";
    static constexpr const char* MERGE_TIPS = "MergeTips";
    static constexpr const char* QUICK_BUY_HAND = "QuickBuyHand";
    static constexpr const char* MERGE_HAND = "MergeHand";

    // Space left around a target inside the hole, each side.
    static constexpr float HOLE_MARGIN_X = 20;
    static constexpr float HOLE_MARGIN_Y = 30;

    // Half extents the mask panes reach to, in the mask's units (past the reference screen).
    float maskHalfWidth = 1200;
    float maskHalfHeight = 2200;

    std::shared_ptr<GuideModel> guideModel;
    // The hole as offset and inverse half size: (-x / w, -y / h, 1 / w, 1 / h) in the mask's space.
    std::array<float, 4> _ClipRange0{0, 0, 0, 0};

    GuideStep CurrentStep() const { return guideModel ? guideModel->guideStep : GuideStep::None; }
    // Centre and half size of the hole in the mask's space.
    engine::Vector3 HoleCenter() const;
    engine::Vector3 HoleHalfSize() const;

    void OnShowWindow(ContextPtr baseWindowContextData) override;
    std::vector<Message::MessageName>& AddMessage() override;
    void HandleMessage(const Message::MessageBody& notification) override;

private:
    void ScaleMask();
    // Cuts the hole around world point `center` with half sizes `w`, `h`.
    void CutHole(const engine::Vector3& center, float w, float h);
    // The same around a point already in the mask's space.
    void CutHoleLocal(const engine::Vector3& local, float w, float h);
    void LayoutPanes();
    void ShowOnly(const char* tips, const char* hand);
    void ShowQuickBuy();
    void ShowMerge();
    void StartHand(const char* hand, const engine::Vector3& from, const engine::Vector3& to, float duration, bool pingPong);
    engine::Vector3 ToWindowSpace(const engine::Vector3& world) const;
};
