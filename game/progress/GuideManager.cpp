/*
 * Keeps the list of guide steps done and works out from it which step comes next. The constructor
 * loads the list, may switch the guide off for the installed version and settles the
 * mysterious-box step; AddRecord then extends the list and saves it whole. GetCurrentGuideStep and
 * GuidedPlatePosition derive their answers from the list and the over flag at each call, so no
 * separate position has to be kept in step. The Show methods only fill a model and open the
 * window; they record nothing.
 */
#include "game/progress/GuideManager.h"

#include "game/core/Debugger.h"
#include "game/core/hooks/CoreHooks.h"
#include "game/core/utils/VersionUtils.h"
#include "game/persistence/LocalPrefsManager.h"
#include "game/progress/GuideModel.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

GuideManager::GuideManager() {
    auto& prefs = LocalPrefsManager::Instance();
    guideRecord = prefs.GuideRecord();
    const std::string installVersion = prefs.DownloadVersion();
    try {
        // The GuideOn test keeps the setting from being written again at each later launch.
        if (VersionUtils::IsUpgradeVersion(installVersion, GUIDE_START_VERSION) && GuideOn()) {
            prefs.SetShouldShowGuide(false);
            guideOver = true;
        }
    } catch (const std::invalid_argument&) {
        // An unreadable install version says nothing about the install's age; the guide state stays.
        Debugger::LogError("guide: unreadable install version '" + installVersion + "'");
    }
    // The mysterious-box guide is never shown: its step counts as done, once. Records of earlier
    // runs that gained a copy at every launch are folded back to one.
    const auto boxes = std::count(guideRecord.begin(), guideRecord.end(), GuideStep::MysteriousBox);
    // The first copy stays where it is and the order of the other steps is kept: 1, 4, 3, 4, 4
    // becomes 1, 4, 3.
    if (boxes > 1) {
        auto extra = std::find(guideRecord.begin(), guideRecord.end(), GuideStep::MysteriousBox) + 1;
        guideRecord.erase(std::remove(extra, guideRecord.end(), GuideStep::MysteriousBox), guideRecord.end());
        prefs.SetGuideRecord(guideRecord);
    }
    if (boxes == 0) AddRecord(GuideStep::MysteriousBox);
}

bool GuideManager::Contains(GuideStep step) const {
    return std::find(guideRecord.begin(), guideRecord.end(), step) != guideRecord.end();
}

// Appends without looking for an earlier copy, so a caller that may repeat a step has to check
// first.
void GuideManager::AddRecord(GuideStep step) {
    guideRecord.push_back(step);
    auto& prefs = LocalPrefsManager::Instance();
    prefs.SetGuideRecord(guideRecord);
    if (step == GuideStep::MergeFood) {
        prefs.SetShouldShowGuide(false);
        guideOver = true;
    }
}

bool GuideManager::GuideOn() const {
    // Every purchase asks for its plate: once over, the guide stays over without a store read.
    if (!guideOver && !LocalPrefsManager::Instance().ShouldShowGuide()) guideOver = true;
    return !guideOver;
}

// Goes by what is missing, not by the last entry: a record of 4, 1 lacks QuickBuySecond, so that
// step is returned and GuidedPlatePosition gives plate 7. The mysterious-box step is never
// returned.
GuideStep GuideManager::GetCurrentGuideStep() const {
    if (!GuideOn()) return GuideStep::None;
    for (GuideStep step : {GuideStep::QuickBuyFirst, GuideStep::QuickBuySecond}) {
        if (!Contains(step)) return step;
    }
    return Contains(GuideStep::MergeFood) ? GuideStep::None : GuideStep::MergeFood;
}

int GuideManager::GuidedPlatePosition() const {
    switch (GetCurrentGuideStep()) {
        case GuideStep::QuickBuyFirst: return BuyFisrtFoodPos;
        case GuideStep::QuickBuySecond: return BuySeceodFoodPos;
        default: return -1;
    }
}

// The model refers to its target weakly, so an open guide does not keep the button alive.
void GuideManager::ShowQuickBuyGuide(engine::GameObject* target, GuideStep step) {
    auto model = std::make_shared<GuideModel>();
    model->guideStep = step;
    model->ObejectiveGo = target;
    WindowOpener::Show(WindowID::GuideView, model);
}

void GuideManager::ShowMergeGuide(engine::GameObject* firstPlate, engine::GameObject* secondPlate) {
    auto model = std::make_shared<GuideModel>();
    model->guideStep = GuideStep::MergeFood;
    model->ObejectiveGo = firstPlate;
    model->ObejectiveGo1 = secondPlate;
    WindowOpener::Show(WindowID::GuideView, model);
}

void GuideManager::CheckMysteriousBoxGuide(engine::GameObject* target) {
    if (Contains(GuideStep::MysteriousBox) || !GuideOn()) return;
    auto model = std::make_shared<GuideModel>();
    model->guideStep = GuideStep::MysteriousBox;
    model->ObejectiveGo = target;
    WindowOpener::Show(WindowID::GuideView, model);
}
