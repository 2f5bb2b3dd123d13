#pragma once
// The rules of the lucky wheel: how many spins are left, when they are refilled (at configured
// local hours, once per hour per day, replacing the count), which spins need a video, and the
// weighted pick of a slot. The odds the help window shows come from the same weight list the
// pick draws from. A new handler is made each time the wheel is shown.
#include "game/config/tables/LuckyWheelCSVAutoModel.h"
#include "game/core/utils/RandomUtil.h"
#include "game/persistence/LocalPrefsTable.h"

#include <optional>
#include <string>
#include <vector>

class TurnTableHandler {
public:
    // Eight full turns before the slot's own offset.
    static constexpr int FULL_TURNS_DEGREES = 2880;

    // Loads the saved state, the rows and the video counts, and runs the refill check.
    TurnTableHandler();

    // Spins left.
    int LeftTimes() const { return remainTimes; }
    // The next spin needs a rewarded video.
    bool IsVideo() const;
    // Some slot can come up (a row has a positive weight).
    bool CanPick() const;
    // Picks a slot by weight, takes one spin (saved at once) and counts the spin for the daily
    // challenges; returns the slot's wheel_reward_id. None, and nothing taken, when no spin is
    // left or no slot can come up.
    std::optional<int> SpinAndGetResult();
    // The first row with that id, or none.
    std::optional<LuckyWheelCSVAutoModel> GetTurnTableReward(int id) const;
    const std::vector<LuckyWheelCSVAutoModel>& Rows() const { return rows; }

    // Degrees between two slots: -360 / count, truncated toward zero (0 for no slot).
    static int SlotStep(int count);
    // Where the wheel stops for slot `result` of `count`: -(step x result) - 2880 degrees.
    static int TargetRotation(int count, int result);

    // The weighted-pick list of `rows` (weight, wheel_reward_id), in table order.
    static std::vector<RandomUtil::RandomObject> WeightList(const std::vector<LuckyWheelCSVAutoModel>& rows);
    // Each row's chance in tenths of a percent, from the pick's own chances, rounded so that the
    // rows add up to exactly 1000 (largest remainders first); all 0 when no row can come up.
    static std::vector<int> ChanceTenths(const std::vector<LuckyWheelCSVAutoModel>& rows);
    // "22.2%" of a chance in tenths of a percent.
    static std::string PercentText(int tenths);

private:
    void RefillCheck();

    local_prefs::FlagMap updateRecord;
    int remainTimes = 0;
    std::vector<LuckyWheelCSVAutoModel> rows;
    std::vector<RandomUtil::RandomObject> weightList;
    std::vector<int> videoTimes;
};
