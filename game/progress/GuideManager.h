#pragma once
// Progress of the first-run guide: which steps are done, which one comes next, and the plates the
// guided purchases land on. It opens the guide window; the window records the steps as they are done.
#include "game/core/Singleton.h"
#include "game/persistence/records/GuideStep.h"

#include <vector>

namespace engine {
class GameObject;
}

class GuideManager : public Singleton<GuideManager> {
public:
    // Installs older than this never see the guide.
    static constexpr const char* GUIDE_START_VERSION = "0.0.6";
    // The plates the first and the second guided purchase land on.
    static constexpr int BuyFisrtFoodPos = 6;
    static constexpr int BuySeceodFoodPos = 7;

    // Reads the saved steps; turns the guide off for old installs; the mysterious-box step is
    // recorded as done, so that guide never shows.
    GuideManager();

    // Appends `step` to the saved record; the merge step ends the guide for good.
    void AddRecord(GuideStep step);
    // None once the guide is over; else the first quick-buy step not done; else the merge step.
    GuideStep GetCurrentGuideStep() const;
    // The plate a new dish must take during the quick-buy steps, or -1 outside them.
    int GuidedPlatePosition() const;
    const std::vector<GuideStep>& GuideRecord() const { return guideRecord; }

    // Open the guide window on the quick-buy button / on the two plates of the merge.
    void ShowQuickBuyGuide(engine::GameObject* target, GuideStep step);
    void ShowMergeGuide(engine::GameObject* firstPlate, engine::GameObject* secondPlate);
    // Shows the mysterious-box guide on `target` unless that step is recorded (it always is).
    void CheckMysteriousBoxGuide(engine::GameObject* target);

private:
    bool Contains(GuideStep step) const;
    // "should_show_guide", remembered once it is false (it never turns true again).
    bool GuideOn() const;

    std::vector<GuideStep> guideRecord;
    mutable bool guideOver = false;
};
