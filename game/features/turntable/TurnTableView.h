#pragma once
// The lucky wheel window. On showing it makes a fresh TurnTableHandler (which may refill the
// spins), lays one slot per LuckyWheel row around the wheel, shows the spins left and offers the
// normal spin or, at the configured counts, the video spin. A spin takes its spin at once, turns
// the wheel for 3 seconds onto the picked slot (a short turn with reduced motion), and pays the
// slot out through the reward dialog.
// A table whose weights are all 0 or less shows every slot but refuses to spin, with a hint.
//
// Objects in the template: "Wheel" (turned), "Slots" (the slots' parent, under the wheel),
// "WheelRoot" (its Animation plays "TrunTableAnimation" and "ExTurnTableAnimation"),
// "RemainLabel", "NormalSpinBtn", "VideoSpinBtn", "InfoBtn", "CloseBtn".
#include "engine/core/Lifetime.h"
#include "engine/core/Routine.h"
#include "game/core/utils/CommonStr.h"
#include "game/rewards/TurnTableHandler.h"
#include "game/ui/base/WindowBase.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class UISprite;
}

class TurnTableView : public WindowBase {
public:
    static constexpr const char* SLOT_TEMPLATE = "SubItems/TurnTableItem";
    static constexpr std::string_view REMAIN_FORMAT = CommonStr::SpinRemainingTimesStr;
    static constexpr const char* TIME_FORMAT = "x{0} min";
    static constexpr const char* SPIN_CLIP = "TrunTableAnimation";
    static constexpr const char* STOP_CLIP = "ExTurnTableAnimation";
    static constexpr float TURN_SECONDS = 3.0f;
    // With reduced motion the wheel only turns this far onto its slot, without the clips.
    static constexpr float CALM_TURN_DEGREES = 30.0f;
    // Shown instead of a spin when no slot can come up.
    static constexpr const char* NO_PRIZE_HINT = "The wheel has no prizes right now, please try again later.";
    // Slot fills, alternating round the wheel.
    static constexpr const char* SLOT_COLORS[2] = {"FFF4DC", "FFD08A"};

    static constexpr const char* WHEEL = "Wheel";
    static constexpr const char* SLOTS = "Slots";
    static constexpr const char* WHEEL_ROOT = "WheelRoot";
    static constexpr const char* REMAIN_LABEL = "RemainLabel";
    static constexpr const char* NORMAL_BUTTON = "NormalSpinBtn";
    static constexpr const char* VIDEO_BUTTON = "VideoSpinBtn";
    // The spin button's words ("Not yet" while no spin is left).
    static constexpr const char* BUTTON_LABEL = "Label";
    static constexpr const char* INFO_BUTTON = "InfoBtn";
    static constexpr const char* CLOSE_BUTTON = "CloseBtn";

    // The slot text of a reward: "x50", "x5 min" (seconds of profit shown as minutes), "x2".
    static std::string SlotText(const LuckyWheelCSVAutoModel& row);
    // The picture of what a slot pays (cash, the clock of timed coins, a dish box); none for a
    // type the wheel does not pay.
    static const char* SlotSprite(RewardType type);
    // Shows `sprite` on `icon` at its own proportions within a square of `side`: the box is
    // wider than the other slot pictures.
    static void ShowSlotIcon(engine::UISprite& icon, const char* sprite, float side);
    static constexpr float SLOT_ICON_SIDE = 96;

    bool IsSpinning() const { return isSpinning; }
    const TurnTableHandler* Handler() const { return handler.get(); }
    // The slot objects, in table order.
    const std::vector<engine::WeakRef<engine::GameObject>>& SlotObjects() const { return slots; }

    void OnShowWindow(ContextPtr baseWindowContextData) override;

    void OnNormalSpinClick();
    void OnVideoSpinClick();
    void OnCloseClick();

private:
    void LayoutSlots();
    void FillSlot(engine::GameObject& slot, const LuckyWheelCSVAutoModel& row, std::size_t index, int count);
    void RefreshButtons();
    void RefreshRemain();
    // Starts a spin; false (with the hint) when no slot can come up.
    bool CanStartSpin() const;
    void StartSpin(bool fromVideo);
    void TurnTheWheel(int result, bool fromVideo);
    void OnTurnDone(int result, bool fromVideo);
    engine::Routine FinishSpin(int result, bool fromVideo, float wait);

    std::unique_ptr<TurnTableHandler> handler;
    std::vector<engine::WeakRef<engine::GameObject>> slots;
    bool isSpinning = false;
};
